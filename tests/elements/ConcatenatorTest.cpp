/*
 * Checks how Concatenator chooses its two halves and joins them. Each row builds a fresh element,
 * optionally links either half to a source holding a folder path, and calls Join directly with the
 * text "in". The result and the state of the incoming Value are then compared.
 */
#include "elements/Concatenator.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

TEST(Concatenator, JoinsPrefixAndSuffixReadInThatOrder) {
    DeliveryOn on;
    Source folder;
    folder.value = MakeText(WString(u"\\SDMMC\\START"));
    struct Case {
        const char16_t* prefix;
        const char16_t* suffix;
        bool prefixLink;
        bool suffixLink;
        std::u16string expected;
        uint8_t kindAfter;
    };
    // A linked half replaces its field. An empty, unlinked prefix takes the incoming text;
    // otherwise an empty, unlinked suffix does. With both empty the text is used once, giving "in"
    // and not "inin".
    const Case cases[] = {
        {u"", u"\\click.wav", false, false, u"in\\click.wav", ValueKind::None}, // the incoming text leads
        {u"", u"", false, false, u"in", ValueKind::None},                       // and the suffix gets nothing
        {u"p-", u"", false, false, u"p-in", ValueKind::None},
        {u"p-", u"-s", false, false, u"p--s", ValueKind::String},
        {u"p-", u"-s", true, false, u"\\SDMMC\\START-s", ValueKind::String},
        {u"", u"\\click.wav", true, false, u"\\SDMMC\\START\\click.wav", ValueKind::String},
        {u"", u"-s", false, true, u"in\\SDMMC\\START", ValueKind::None},
    };
    for (const auto& c : cases) {
        Concatenator join;
        join.Prefix = WString(c.prefix);
        join.Suffix = WString(c.suffix);
        join.PrefixLink = c.prefixLink ? folder.Entry() : nullptr;
        join.SuffixLink = c.suffixLink ? folder.Entry() : nullptr;
        Recorder result;
        join.OnResult = result.Entry();
        Value value = MakeText(WString(u"in"));
        Concatenator::Join(&join, &value, 0);
        ASSERT_EQ(result.Count(), 1u) << "sent while the method runs";
        EXPECT_EQ(result.values[0].text, c.expected);
        // The kind tells whether the incoming text was used: None once a half has taken it, String
        // when both halves came from elsewhere.
        EXPECT_EQ(value.kind, c.kindAfter);
    }
}
