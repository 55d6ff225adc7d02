/*
 * Exercises CharRemover's cutting of a run of characters out of a text. The first test calls
 * Remove directly with the text in the incoming Value and position and count in the fields. The
 * second fires it through a link, with text, position and count all pulled from sources that
 * override those fields.
 */
#include "elements/CharRemover.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

TEST(CharRemover, DeletesARunAndSendsTheRest) {
    DeliveryOn on;
    struct Case {
        const char16_t* text;
        int32_t position;
        int32_t count;
        const char16_t* expected; // null: nothing sent
    };
    // Positions count from 1, and a position of 0 or past the end leaves the text whole. A count
    // of 0 or less still removes one character: position 2 with count -3 turns "abcdef" into
    // "acdef". A count past the end is cut off there.
    const Case cases[] = {
        {u"abcdef", 1, 3, u"def"},    {u"abcdef", 1, 0, u"bcdef"},  {u"abcdef", 1, 10, u""},
        {u"abcdef", 6, 1, u"abcde"},  {u"abcdef", 7, 1, u"abcdef"}, {u"abcdef", 0, 1, u"abcdef"},
        {u"abcdef", 2, -3, u"acdef"}, {u"", 1, 1, nullptr},
    };
    for (const auto& c : cases) {
        CharRemover remover;
        remover.Position = c.position;
        remover.Count = c.count;
        Recorder result;
        remover.OnResult = result.Entry();
        Value value = MakeText(WString(c.text));
        CharRemover::Remove(&remover, &value, 0);
        // Sent while the method runs: the result is there when it returns.
        if (c.expected == nullptr) {
            // An empty input sends nothing, unlike a text whose characters are all removed, which
            // is sent as an empty text.
            EXPECT_EQ(result.Count(), 0u);
            continue;
        }
        ASSERT_EQ(result.Count(), 1u);
        EXPECT_EQ(result.values[0].text, c.expected) << c.position << "," << c.count;
    }
}

TEST(CharRemover, PositionAndCountComeFromTheirDataLinks) {
    DeliveryOn on;
    Source text, position, count;
    text.value = MakeText(WString(u"\\a\\b\\c"));
    position.value = MakeInt(3);
    // The count arrives as text and has to be read as the number 2.
    count.value = MakeText(WString(u"2"));
    CharRemover remover;
    remover.TextLink = text.Entry();
    remover.PositionLink = position.Entry();
    remover.CountLink = count.Entry();
    // Decoys that the links must override: position 1 with count 9 would remove all six
    // characters. With 3 and 2 from the links, the third and fourth go, leaving "\a\c".
    remover.Position = 1;
    remover.Count = 9;
    Recorder result;
    remover.OnResult = result.Entry();
    Value value;
    FireLink(NewLink(&remover, &CharRemover::Remove, 0), &value);
    ASSERT_EQ(result.Count(), 1u);
    EXPECT_EQ(result.values[0].text, u"\\a\\c");
}
