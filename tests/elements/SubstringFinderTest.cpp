/*
 * Checks the positions Find reports and the one it keeps for the next search. Positions count from
 * 1 and 0 stands for no match, which is sent when FireAlways is set. The fixture feeds the text
 * through a data link, so repeated calls search the same line, and reads results through OnFound
 * and GetNextPos. With Continue set, the kept position carries over from one Find to the next.
 */
#include "elements/SubstringFinder.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

namespace {

struct Fixture {
    SubstringFinder finder;
    Source text;
    Recorder found;

    Fixture(const char16_t* line, const char16_t* substring, int32_t startPos) {
        text.value = MakeText(WString(line));
        finder.TextLink = text.Entry();
        finder.Substring = WString(substring);
        finder.StartPos = startPos;
        finder.OnFound = found.Entry();
    }

    // The position sent by one Find, or -1 when nothing was sent.
    int32_t Find() {
        size_t before = found.Count();
        Value value;
        FireLink(NewLink(&finder, &SubstringFinder::Find, 0), &value);
        // Comparing counts keeps "nothing sent" (-1) apart from a sent 0, which FireAlways
        // produces when there is no match.
        return found.Count() == before ? -1 : found.values.back().integer;
    }

    int32_t NextPos() {
        Value value;
        Send(NewLink(&finder, &SubstringFinder::GetNextPos, 1), &value);
        EXPECT_EQ(value.kind, ValueKind::Integer);
        return value.integer;
    }
};

} // namespace

TEST(SubstringFinder, ContinueWalksThroughTheOccurrencesAndStartsOver) {
    DeliveryOn on;
    for (uint8_t fireAlways : {0, 1}) {
        Fixture f(u"a\\b\\c", u"\\", 1);
        f.finder.Continue = 1;
        f.finder.FireAlways = fireAlways;
        const int32_t notFound = fireAlways != 0 ? 0 : -1;
        // The backslashes stand at 2 and 4. After each match the next position is one past it, 3
        // and 5; the miss sets it to 0, which makes the fourth call begin at StartPos again.
        // FireAlways changes what is sent on the miss but not the positions.
        const int32_t sent[] = {2, 4, notFound, 2, 4};
        const int32_t next[] = {3, 5, 0, 3, 5};
        for (int call = 0; call < 5; ++call) {
            EXPECT_EQ(f.Find(), sent[call]) << "call " << call + 1 << ", FireAlways " << int(fireAlways);
            EXPECT_EQ(f.NextPos(), next[call]) << "call " << call + 1;
        }
    }
}

TEST(SubstringFinder, FindsFromTheStartPosition) {
    DeliveryOn on;
    struct Case {
        const char16_t* text;
        const char16_t* substring;
        int32_t startPos;
        uint8_t fireAlways;
        int32_t sent; // -1: nothing sent
    };
    // From 3, "bc" in "abcabc" is found at 5, not at 2. Starts of 0 and -4 act like 1, a start
    // past the end finds nothing, and an empty substring counts as no match.
    const Case cases[] = {
        {u"prog.exe", u".exe", 1, 1, 5}, {u"folder", u".exe", 1, 1, 0}, {u"folder", u".exe", 1, 0, -1},
        {u"abcabc", u"bc", 3, 0, 5},     {u"abcabc", u"bc", 0, 0, 2},   {u"abcabc", u"bc", -4, 0, 2},
        {u"abc", u"c", 4, 1, 0},         {u"", u"a", 1, 1, 0},          {u"abc", u"", 1, 1, 0},
    };
    for (const auto& c : cases) {
        Fixture f(c.text, c.substring, c.startPos);
        f.finder.FireAlways = c.fireAlways;
        EXPECT_EQ(f.Find(), c.sent) << "start " << c.startPos;
    }
}

TEST(SubstringFinder, WithoutContinueEveryFindStartsAtStartPos) {
    DeliveryOn on;
    Fixture f(u"a\\b\\c", u"\\", 1);
    EXPECT_EQ(f.Find(), 2);
    EXPECT_EQ(f.Find(), 2);
}

TEST(SubstringFinder, GetNextPosDuringOnFoundIsTheMatchItself) {
    DeliveryOn on;
    Fixture f(u"x.exe", u".exe", 1);
    int32_t seen = -1;
    // The reaction runs inside the send, before Find has moved the position past the match: it
    // sees 2, and afterwards 2 plus the four characters of ".exe" gives 6.
    f.found.reaction = [&](Value*) { seen = f.NextPos(); };
    f.Find();
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(f.NextPos(), 6) << "after the send, the position after the match";
}

TEST(SubstringFinder, ReadsTextThenSubstringThenStartFromTheIncomingValue) {
    DeliveryOn on;
    SubstringFinder finder;
    Source start;
    start.value = MakeInt(3);
    finder.StartPosLink = start.Entry();
    Recorder found;
    finder.OnFound = found.Entry();
    // The incoming text feeds the text; the substring (unset, unconnected) then sees nothing.
    finder.FireAlways = 1;
    Value value = MakeText(WString(u"abcabc"));
    FireLink(NewLink(&finder, &SubstringFinder::Find, 0), &value);
    ASSERT_EQ(found.Count(), 1u);
    EXPECT_EQ(found.values[0].integer, 0);

    finder.Substring = WString(u"a");
    Value again = MakeText(WString(u"abcabc"));
    FireLink(NewLink(&finder, &SubstringFinder::Find, 0), &again);
    // From position 3 the next "a" in "abcabc" is at 4; a search from 1 would have given 1.
    EXPECT_EQ(found.values.back().integer, 4) << "the start comes from its data link";
    // One pull for each Find, so the start is read even in the first one, which had no substring
    // to look for.
    EXPECT_EQ(start.pulls, 2);
}
