/*
 * Checks the mask comparison and the element built on it. MaskMatch is tried on a table of known
 * answers, then against a plain recursive version of the rule for all short texts and masks, then
 * on a long text where trying each split would take too long. The MaskMatcher tests add the
 * lower-casing, the choice between OnMatch and OnNoMatch, and the text read through a link.
 */
#include "elements/MaskMatch.h"
#include "elements/MaskMatcher.h"
#include "platform/crt/Utf8.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

bool Matches(const std::u16string& text, const std::u16string& mask) {
    return MaskMatch(WString(text.c_str()), WString(mask.c_str()));
}

// The matching rule, step by step as it reads, for the short texts the comparison below runs over.
bool Reference(const std::u16string& t0, const std::u16string& m0) {
    // The appended code 1 marks the end, so m[j + 1] can be read whenever m[j] is not the last
    // mark.
    const std::u16string t = t0 + u'\x01';
    const std::u16string m = m0 + u'\x01';
    std::function<bool(size_t, size_t)> match = [&](size_t i, size_t j) -> bool {
        // Succeeds only when both sides stand on their appended marks. A code 1 inside the text
        // fails here: for "a\x01" against "a?" the comparison stops at i = 1, j = 1, short of the
        // ends.
        if (m[j] == 1 || t[i] == 1)
            return j == m.size() - 1 && i == t.size() - 1;
        switch (m[j]) {
        case u'#':
            return t[i] >= u'0' && t[i] <= u'9' && match(i + 1, j + 1);
        case u'*':
            // A star at the end takes whatever is left, which is at least one character because
            // the test above has already refused an ended text: "abc*" rejects "abc". Elsewhere a
            // star may take nothing, so "a*c" accepts "ac".
            return m[j + 1] == 1 || match(i, j + 1) || match(i + 1, j);
        case u'?':
            return match(i + 1, j + 1);
        default:
            return t[i] == m[j] && match(i + 1, j + 1);
        }
    };
    return match(0, 0);
}

// Every text over the given characters of length 0 to maxLength.
std::vector<std::u16string> AllTexts(const std::u16string& alphabet, size_t maxLength) {
    std::vector<std::u16string> texts{u""};
    // The vector grows while it is walked, which is why it is indexed: push_back can invalidate
    // iterators. Texts of maxLength add nothing, and that ends the loop.
    for (size_t start = 0; start < texts.size(); ++start) {
        if (texts[start].size() == maxLength)
            continue;
        for (char16_t c : alphabet)
            texts.push_back(texts[start] + c);
    }
    return texts;
}

} // namespace

TEST(MaskMatch, WildcardsAndTheEndOfTheText) {
    struct Case {
        const char16_t* text;
        const char16_t* mask;
        bool match;
    };
    const Case cases[] = {
        {u"ab", u"?*", true},
        {u"abc", u"?*", true},
        {u"a", u"?*", false},
        {u"", u"?*", false},
        {u"a", u"*", true},
        {u"", u"*", false},
        {u"", u"", true},
        {u"a", u"", false},
        {u"abc", u"abc*", false},
        {u"abcd", u"abc*", true},
        {u"abc", u"a*c", true},
        {u"ac", u"a*c", true},
        {u"abc", u"*c", true},
        {u"c", u"*c", true},
        {u"abd", u"a*c", false},
        {u"1ax", u"#?x", true},
        {u"aax", u"#?x", false},
        {u"12", u"##", true},
        {u"1", u"##", false},
        {u"ABC", u"abc", false},
        {u"game.exe", u"*.exe", true},
        {u".exe", u"*.exe", true},
        {u"game.exe.bak", u"*.exe", false},
        {u"a", u"a**", false},
        {u"ab", u"a**", true},
        {u"a?", u"a?", true},
        {u"a\x01", u"a?", false}, // code 1 ends the text early
    };
    for (const auto& c : cases)
        EXPECT_EQ(Matches(c.text, c.mask), c.match) << ToUtf8(c.text) << " against " << ToUtf8(c.mask);
}

TEST(MaskMatch, AgreesWithTheRuleOnEveryShortTextAndMask) {
    // Code 1 in the texts: the end of a text comes early, before or inside a suffix a mask names.
    const auto texts = AllTexts(u"a1b\x01", 4);
    // Lengths 0 to 4 over five characters give 781 masks, and four characters give 341 texts, so
    // about 266,000 pairs are compared.
    const auto masks = AllTexts(u"a1?#*", 4);
    for (const auto& mask : masks) {
        for (const auto& text : texts)
            ASSERT_EQ(Matches(text, mask), Reference(text, mask))
                << ToUtf8(text) << " against " << ToUtf8(mask);
    }
}

TEST(MaskMatch, ManyStarsOnALongTextFinish) {
    // A matcher that retries each split among the stars, as Reference does, would not finish in
    // reasonable time, above all on the first mask, whose b is nowhere in the text.
    std::u16string text(2000, u'a');
    EXPECT_FALSE(Matches(text, u"*a*a*a*a*a*a*a*a*a*a*b"));
    EXPECT_TRUE(Matches(text + u'b', u"*a*a*a*a*a*a*a*a*a*a*b"));
}

TEST(MaskMatcher, ContinuesWithTheTextToMatchOrNoMatch) {
    DeliveryOn on;
    struct Case {
        const char16_t* mask;
        uint8_t caseSensitive;
        const char16_t* text;
        const char* target;
        // With CaseSensitive 0 the text is lower-cased before the comparison and travels on in
        // that form, even to OnNoMatch.
        std::u16string passed;
    };
    const Case cases[] = {
        {u"#?x", 0, u"1AX", "match", u"1ax"}, {u"#?x", 0, u"AAX", "noMatch", u"aax"},
        {u"?*", 0, u"ab", "match", u"ab"},    {u"?*", 0, u"a", "noMatch", u"a"},
        {u"?*", 0, u"", "noMatch", u""},      {u"", 0, u"", "match", u""},
        {u"A?", 0, u"Ab", "noMatch", u"ab"}, // the mask is not lower-cased
        {u"A?", 1, u"Ab", "match", u"Ab"},    {u"a?", 1, u"Ab", "noMatch", u"Ab"},
    };
    for (const auto& c : cases) {
        Recorder match, noMatch;
        MaskMatcher matcher;
        matcher.Mask = WString(c.mask);
        matcher.CaseSensitive = c.caseSensitive;
        matcher.OnMatch = match.Entry();
        matcher.OnNoMatch = noMatch.Entry();
        Value value = MakeText(WString(c.text));
        // Called directly instead of through a link, so nothing delivers the continuation and it
        // can be inspected on the Value.
        MaskMatcher::Match(&matcher, &value, 0);
        // A continuation: the text waits on the Value for the delivery to carry it on.
        EXPECT_EQ(match.Count() + noMatch.Count(), 0u);
        EXPECT_EQ(value.kind, ValueKind::String | ValueKind::ChainFlag);
        EXPECT_EQ(value.next, std::string(c.target) == "match" ? matcher.OnMatch : matcher.OnNoMatch)
            << ToUtf8(c.text) << " against " << ToUtf8(c.mask);
        EXPECT_EQ(U16(value.text), c.passed);
    }
}

TEST(MaskMatcher, TextComesFromTheDataLink) {
    DeliveryOn on;
    Source name;
    name.value = MakeText(WString(u"Chess.EXE"));
    Recorder match;
    MaskMatcher matcher;
    matcher.Mask = WString(u"*.exe");
    matcher.TextLink = name.Entry();
    matcher.OnMatch = match.Entry();
    // The 5 must be ignored, as TextLink supplies the text.
    Value value = MakeInt(5);
    FireLink(NewLink(&matcher, &MaskMatcher::Match, 0), &value);
    ASSERT_EQ(match.Count(), 1u);
    EXPECT_EQ(match.values[0].text, u"chess.exe");
}
