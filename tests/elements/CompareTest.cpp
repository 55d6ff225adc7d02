/*
 * Pins down the comparison rules as a table of operand pairs, each tried with all six operators at
 * once. Holding folds the six answers into a string of ones and zeros, so one expected string
 * describes a whole relation, including odd ones where several operators disagree with ordinary
 * ordering. Further tests cover codes outside the six and check that the operands are left
 * unchanged.
 */
#include "elements/Compare.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

CompareOp Code(uint8_t code) {
    return static_cast<CompareOp>(code);
}

// Which of the six operators hold, in code order: = < > <= >= !=
std::string Holding(const Value& a, const Value& b) {
    std::string holds;
    for (uint8_t code = 0; code <= 5; ++code)
        holds += Compare(a, b, Code(code)) ? '1' : '0';
    return holds;
}

} // namespace

TEST(Compare, TheKindOfTheLeftOperandDecidesHowBothAreCompared) {
    struct Case {
        const char* label;
        Value a, b;
        const char* holds; // = < > <= >= !=
    };
    // Plain less reads "010101", equal "100110" and greater "001011". Texts are ordered by length
    // but equal by content, so "abc" against "xyz" gives "000111": <=, >= and != hold together.
    // With None or an Object on the left nothing holds, not even !=. The right operand is
    // converted to the left one's kind, so 12 equals "12ab", while "12ab" against 12 compares four
    // characters with two.
    const Case cases[] = {
        {"integers, less", MakeInt(-3), MakeInt(2), "010101"},
        {"integers, equal", MakeInt(7), MakeInt(7), "100110"},
        {"integer extremes", MakeInt(INT_MIN), MakeInt(INT_MAX), "010101"},
        {"integer against a text starting with its digits", MakeInt(12), TextValue(u"12ab"), "100110"},
        {"a text against an integer", TextValue(u"12ab"), MakeInt(12), "001011"},
        {"integer against None", MakeInt(0), Value(), "100110"},
        {"integer against a real, truncated", MakeInt(2), MakeReal(2.9f), "100110"},
        {"real against the same number as text", MakeReal(2.5f), TextValue(u"2.5"), "100110"},
        {"real 0.1 against integer 0", MakeReal(0.1f), MakeInt(0), "001011"},
        {"real NaN", MakeReal(std::nanf("")), MakeReal(1.0f), "000001"},
        {"three characters against two", TextValue(u"abc"), TextValue(u"zz"), "001011"},
        {"different texts of equal length", TextValue(u"abc"), TextValue(u"xyz"), "000111"},
        {"texts differing in case", TextValue(u"Abc"), TextValue(u"abc"), "000111"},
        {"identical texts", TextValue(u"abc"), TextValue(u"abc"), "100110"},
        {"text against a real's text", TextValue(u"1.5"), MakeReal(1.5f), "100110"},
        {"empty text against None", TextValue(u""), Value(), "100110"},
        {"None on the left", Value(), Value(), "000000"},
        {"Object on the left", ObjectValue(), ObjectValue(), "000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Holding(c.a, c.b), c.holds) << c.label;
}

// An unknown code gives false whatever the operands are; the pairs cover integers, reals and
// texts, both equal and unequal.
TEST(Compare, CodesAboveFiveNeverHold) {
    const Value pairs[][2] = {
        {MakeInt(1), MakeInt(1)}, {MakeReal(1.0f), MakeReal(2.0f)}, {TextValue(u"a"), TextValue(u"a")}};
    for (uint8_t code : {6, 7, 128, 255})
        for (const auto& pair : pairs)
            EXPECT_FALSE(Compare(pair[0], pair[1], Code(code))) << int(code);
}

TEST(Compare, LeavesBothValuesAsTheyWere) {
    Value a = TextValue(u"5");
    Value b = MakeInt(5);
    EXPECT_TRUE(Compare(a, b, CompareOp::Equal));
    EXPECT_EQ(a.kind, ValueKind::String);
    // The left text makes this a text comparison, so the 5 is compared in text form, yet b itself
    // must stay an Integer.
    EXPECT_EQ(b.kind, ValueKind::Integer);
    EXPECT_EQ(U16(a.text), u"5");
}
