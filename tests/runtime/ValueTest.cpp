/*
 * Checks the runtime's Value by the results of its free functions: conversions to integer, real,
 * text and index, truth and equality, and the two ways of copying. Tests build their inputs with
 * makers such as MakeInt, MakeReal and TextValue, and U16 brings string results into a form that
 * compares with u"" literals. The longer lists of inputs are tables run in a loop that prints the
 * failing input. No test shares state with another, so their order does not matter.
 */
#include "runtime/Value.h"
#include "platform/crt/Utf8.h"
#include "tests/support/ElementHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(Value, Conversions) {
    EXPECT_EQ(ToInt(TextValue(u"  -12abc")), -12);
    EXPECT_EQ(ToInt(MakeReal(-2.9f)), -2);
    EXPECT_EQ(ToInt(Value()), 0);
    EXPECT_EQ(ToReal(TextValue(u"2.5")), 2.5f);
    EXPECT_EQ(ToReal(MakeInt(3)), 3.0f);
    EXPECT_EQ(U16(ToStr(MakeInt(-15))), u"-15");
    EXPECT_EQ(U16(ToStr(MakeReal(1.5f))), u"1.5");
    EXPECT_EQ(U16(ToStr(ObjectValue())), u"");
    // Empty text gives -1, as an empty value does, while text without digits gives 0. A caller can
    // therefore tell "no index" from index 0.
    EXPECT_EQ(ToIndex(TextValue(u"")), -1);
    EXPECT_EQ(ToIndex(TextValue(u"abc")), 0);
    EXPECT_EQ(ToIndex(Value()), -1);
    EXPECT_EQ(ToIndex(MakeReal(3.7f)), 3);
}

// In C++ a cast of these reals to an integer is undefined behaviour, so the conversion has to
// clamp: 1e20 ends at INT32_MAX, -1e20 at INT32_MIN, and a NaN becomes 0.
TEST(Value, OutOfRangeRealsConvertToDefinedIntegers) {
    EXPECT_EQ(ToInt(MakeReal(1e20f)), INT32_MAX);
    EXPECT_EQ(ToInt(MakeReal(-1e20f)), INT32_MIN);
    EXPECT_EQ(ToInt(MakeReal(std::numeric_limits<float>::quiet_NaN())), 0);
}

// The type counts as well as the number: real 0.0, the text "0" and an empty value all hold as
// true.
TEST(Value, IsTrueIsFalseOnlyForIntegerZero) {
    EXPECT_FALSE(IsTrue(MakeInt(0)));
    EXPECT_TRUE(IsTrue(MakeInt(5)));
    EXPECT_TRUE(IsTrue(TextValue(u"")));
    EXPECT_TRUE(IsTrue(TextValue(u"0")));
    EXPECT_TRUE(IsTrue(MakeReal(0.0f)));
    EXPECT_TRUE(IsTrue(Value()));
}

TEST(Value, ValuesEqual) {
    EXPECT_TRUE(ValuesEqual(Value(), Value()));
    // Types must match before contents count, so integer 1 and real 1.0 are unequal although
    // ToReal would make them the same.
    EXPECT_FALSE(ValuesEqual(MakeInt(1), MakeReal(1.0f)));
    EXPECT_TRUE(ValuesEqual(TextValue(u"a"), TextValue(u"a")));
    EXPECT_FALSE(ValuesEqual(TextValue(u"A"), TextValue(u"a")));
    EXPECT_FALSE(ValuesEqual(ObjectValue(), ObjectValue()));
}

TEST(Value, RealToStrTrimsTrailingZerosButKeepsOneDecimal) {
    struct Case {
        float x;
        const char16_t* text;
    } cases[] = {{1.5f, u"1.5"},     {2.0f, u"2.0"}, {0.0f, u"0.0"}, {-0.25f, u"-0.25"},
                 {100.0f, u"100.0"}, {3.0f, u"3.0"}, {0.1f, u"0.1"}};
    for (auto c : cases)
        EXPECT_EQ(U16(RealToStr(c.x)), c.text) << c.x;
}

TEST(Value, StrToRealConvertsTextsOfAnyLength) {
    std::u16string longText(40, u' ');
    longText += u"12.5";
    EXPECT_EQ(StrToReal(WString(longText.c_str())), 12.5f);
    // Longer than any buffer of the stack: the digits at the end still count.
    std::u16string longer(300, u'0');
    longer += u"7.25";
    EXPECT_EQ(StrToReal(WString(longer.c_str())), 7.25f);
    EXPECT_EQ(StrToReal(WString(u"abc")), 0.0f);
}

TEST(Value, StrToRealReadsDigitsOnlyAsTheDevicesRuntimeDoes) {
    struct Case {
        const char16_t* text;
        float x;
    } cases[] = {
        {u"0x10", 0.0f},    {u"0x20", 0.0f},
        {u"inf", 0.0f},     {u"-infinity", 0.0f},
        {u"nan", 0.0f},     {u"1d2", 100.0f},
        {u"1D-2", 0.01f},   {u"2e3x", 2000.0f},
        {u"1e", 1.0f},      {u"1.5d+", 1.5f},
        {u" \t-.5", -0.5f}, {u"5.", 5.0f},
        {u".", 0.0f},       {u"+ 3", 0.0f},
        {u"1,5", 1.0f},     {u"1e400", std::numeric_limits<float>::infinity()},
        {u"1e-400", 0.0f},
    };
    // The exponent may be written with d or e, and an incomplete one is dropped: "1e" reads as 1
    // and "1.5d+" as 1.5. Reading "0x10" stops at the x and leaves 0.
    for (auto c : cases)
        EXPECT_EQ(StrToReal(WString(c.text)), c.x) << ToUtf8(c.text);
    // Minus zero compares equal to zero, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(StrToReal(WString(u"-0"))));
    EXPECT_FALSE(std::signbit(StrToReal(WString(u"0"))));
}

// 0.0078125 is exact in binary, so its seventh decimal is a true half: rounding to even would give
// 0.007812, rounding away from zero gives 0.007813.
TEST(Value, RealToStrRoundsHalvesAwayFromZeroAndShowsTheSignedZero) {
    struct Case {
        float x;
        const char16_t* text;
    } cases[] = {
        {0.0078125f, u"0.007813"},
        {-0.0078125f, u"-0.007813"},
        {1.5078125f, u"1.507813"},
        {1.0f / 3.0f, u"0.333333"},
        {-0.0f, u"-0.0"},
        {std::numeric_limits<float>::infinity(), u"1.#INF"},
        {-std::numeric_limits<float>::infinity(), u"-1.#INF"},
        {std::numeric_limits<float>::quiet_NaN(), u"1.#QNAN"},
        {-std::numeric_limits<float>::quiet_NaN(), u"-1.#IND"},
    };
    for (auto c : cases)
        EXPECT_EQ(U16(RealToStr(c.x)), c.text) << c.x;
}

TEST(Value, AssignLeavesNextAndCopyAllTakesIt) {
    // Declared before the values, so it outlives the ones whose next points to it.
    Link link;
    Value source = MakeInt(3);
    source.next = &link;
    Value a;
    Assign(a, source);
    EXPECT_EQ(a.next, nullptr);
    Value b;
    CopyAll(b, source);
    EXPECT_EQ(b.next, &link);
    EXPECT_EQ(b.integer, 3);
}
