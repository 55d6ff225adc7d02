/*
 * Measures texts, a number and an empty Value, checking that the length sent equals the one kept.
 */
#include "elements/LengthMeter.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

TEST(LengthMeter, SendsAndKeepsTheLength) {
    DeliveryOn on;
    struct Case {
        Value incoming;
        int32_t length;
    };
    // The number -12 is measured as text, so its sign counts and the length is 3.
    Case cases[] = {
        {MakeText(WString(u"")), 0}, {MakeText(WString(u"abc")), 3}, {MakeInt(-12), 3}, {Value(), 0}};
    for (auto& c : cases) {
        LengthMeter meter;
        // No case expects 99, so a length left unstored shows.
        meter.MeasuredLength = 99;
        Recorder length;
        meter.OnLength = length.Entry();
        LengthMeter::Measure(&meter, &c.incoming, 0);
        ASSERT_EQ(length.Count(), 1u);
        EXPECT_EQ(length.values[0].kind, ValueKind::Integer);
        EXPECT_EQ(length.values[0].integer, c.length);
        EXPECT_EQ(meter.MeasuredLength, c.length);
    }
}
