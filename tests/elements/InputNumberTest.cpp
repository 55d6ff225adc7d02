/*
 * Sends to two inputs of one InputNumber and checks that the third NewLink argument is passed on
 * as the number, while Received keeps the latest arrival, here the 7.
 */
#include "elements/InputNumber.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

TEST(InputNumber, ContinuesWithTheNumberOfItsInputAndKeepsWhatArrived) {
    DeliveryOn on;
    InputNumber input;
    Recorder numbers;
    input.OnNumber = numbers.Entry();
    Value text = TextValue(u"any");
    Send(NewLink(&input, &InputNumber::Input, 1), &text);
    SendInt(NewLink(&input, &InputNumber::Input, 0), 7);
    ASSERT_EQ(numbers.Count(), 2u);
    EXPECT_EQ(Describe(numbers.values[0]), "Integer 1");
    EXPECT_EQ(numbers.deliveredOn[0], &text);
    EXPECT_EQ(Describe(numbers.values[1]), "Integer 0");
    EXPECT_EQ(Describe(Copy(input.Received)), "Integer 7");
}
