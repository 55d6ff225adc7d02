/*
 * Checks the string class's editing, searching and splitting at the edges of their ranges. The
 * helpers build a string from a literal, apply one change in place and return the result for
 * comparison. Positions for Delete, Copy and Pos count from 1, while CharAt counts from 0.
 */
#include "text/WString.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

namespace {

std::u16string Deleted(const char16_t* text, int32_t pos, int32_t count) {
    WString s(text);
    s.Delete(pos, count);
    return U16(s);
}

// The position is the number of characters kept in front of the inserted text: 1 turns "abc" into
// "aXbc", and 0 or less puts it at the start.
std::u16string Inserted(const char16_t* text, int32_t after, const char16_t* other) {
    WString s(text);
    s.Insert(after, WString(other));
    return U16(s);
}

std::u16string Replaced(const char16_t* text, const char16_t* pattern, const char16_t* replacement) {
    WString s(text);
    s.ReplaceAll(WString(pattern), WString(replacement));
    return U16(s);
}

} // namespace

// A count below 1 still deletes one character, and a count past the end deletes up to the end.
// Positions 0 and 6 lie outside "abcde" and change nothing.
TEST(WString, DeleteClampsAndIgnoresOutOfRangePositions) {
    EXPECT_EQ(Deleted(u"abcde", 2, 10), u"a");
    EXPECT_EQ(Deleted(u"abcde", 5, 3), u"abcd");
    EXPECT_EQ(Deleted(u"abcde", 2, 0), u"acde");
    EXPECT_EQ(Deleted(u"abcde", 2, -5), u"acde");
    EXPECT_EQ(Deleted(u"abcde", 0, 1), u"abcde");
    EXPECT_EQ(Deleted(u"abcde", 6, 1), u"abcde");
}

// Unlike Delete, Copy takes a count of 0 literally and returns nothing, while -1 gives one
// character.
TEST(WString, CopyClamps) {
    WString s(u"abcde");
    EXPECT_EQ(U16(s.Copy(2, 10)), u"bcde");
    EXPECT_EQ(U16(s.Copy(5, 1)), u"e");
    EXPECT_EQ(U16(s.Copy(2, 0)), u"");
    EXPECT_EQ(U16(s.Copy(2, -1)), u"b");
    EXPECT_EQ(U16(s.Copy(6, 1)), u"");
}

TEST(WString, InsertClampsThePosition) {
    EXPECT_EQ(Inserted(u"abc", 10, u"X"), u"abcX");
    EXPECT_EQ(Inserted(u"abc", -2, u"X"), u"Xabc");
    EXPECT_EQ(Inserted(u"abc", 1, u"X"), u"aXbc");
    EXPECT_EQ(Inserted(u"short", 2, u"a much longer inserted text"), u"sha much longer inserted textort");
}

// The result is 0 when nothing is found. An empty pattern is found at the starting position
// itself, except in an empty text.
TEST(WString, Pos) {
    EXPECT_EQ(WString(u"abcabc").Pos(WString(u"bc"), 3), 5);
    EXPECT_EQ(WString(u"abc").Pos(WString(u""), 2), 2);
    EXPECT_EQ(WString(u"").Pos(WString(u""), 1), 0);
    EXPECT_EQ(WString(u"abc").Pos(WString(u"c"), 4), 0);
}

// Without a separator the head is the whole text and the string stays as it was, so a loop that
// splits until the string is empty would not end. A match drops one character, even for the longer
// separator "::".
TEST(WString, SplitOff) {
    struct Case {
        const char16_t* text;
        const char16_t* separator;
        const char16_t* head;
        const char16_t* rest;
    } cases[] = {{u"a;b;c", u";", u"a", u"b;c"},
                 {u";b", u";", u"", u"b"},
                 {u"abc", u";", u"abc", u"abc"},
                 {u"a::b", u"::", u"a", u":b"}};
    for (auto c : cases) {
        WString s(c.text);
        WString head = s.SplitOff(WString(c.separator));
        EXPECT_EQ(U16(head), c.head);
        EXPECT_EQ(U16(s), c.rest);
    }
}

// The search goes on behind each replacement, otherwise replacing "a" by "aa" would never finish.
// An empty pattern replaces each character.
TEST(WString, ReplaceAllDoesNotReplaceInsideReplacements) {
    EXPECT_EQ(Replaced(u"aXbXc", u"X", u"YY"), u"aYYbYYc");
    EXPECT_EQ(Replaced(u"aa", u"a", u"aa"), u"aaaa");
    EXPECT_EQ(Replaced(u"ab", u"", u"-"), u"--");
}

TEST(WString, AssignShrinksAndGrowsAgain) {
    WString s(u"abcdefghijklmnopqrstuvwxyz");
    s.Assign(u"ab");
    EXPECT_EQ(s.Length(), 2);
    s.Append(WString(u"c"));
    EXPECT_EQ(U16(s), u"abc");
    // Source and target are the same string here, so its text must survive being extended.
    s.Append(s);
    EXPECT_EQ(U16(s), u"abcabc");
}

TEST(WString, CharAtEqualsAndCase) {
    WString s(u"abc");
    EXPECT_EQ(s.CharAt(3), 0);
    EXPECT_EQ(s.CharAt(-1), 0);
    EXPECT_EQ(s.CharAt(2), u'c');
    EXPECT_FALSE(WString(u"Abc").Equals(WString(u"abc")));
    WString mixed(u"ABC Привет ÀÉ");
    mixed.ToLower();
    EXPECT_EQ(U16(mixed), u"abc привет àé");
}

TEST(WString, ConcatAndMoveKeepTexts) {
    WString longText(u"a text longer than the inline buffer");
    WString moved(std::move(longText));
    EXPECT_EQ(U16(moved), u"a text longer than the inline buffer");
    EXPECT_EQ(U16(WString::Concat(WString(u"ab"), WString(u"cd"))), u"abcd");
    EXPECT_EQ(U16(WString::ConcatChar(WString(u"ab"), u'c')), u"abc");
    EXPECT_EQ(U16(WString::ConcatCStr(WString(u"ab"), u"\\x")), u"ab\\x");
}
