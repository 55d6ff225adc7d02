/*
 * Runs the arithmetic, bitwise, trigonometric and other operations of MathElement by their
 * MethodEntry and checks what leaves at OnResult or OnError. Operands come from data links or,
 * without links, from A, B and the incoming number. Each Compute leaves its outcome in Result and
 * Failed, which GetResult reads later, so the tests compare the value sent with the value pulled.
 * Some operations continue on the incoming Value and others send a separate one, and the tables
 * record which.
 */
#include "elements/MathOperations.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>

namespace {

constexpr float Pi = 3.14159265f;
// The lowest 32-bit integer is a power of two, so a float holds it exactly.
constexpr float IntMin = -2147483648.0f;
// A float holds 7.5 exactly, so it can be compared with EXPECT_EQ, and its fraction shows whether
// a pulled error result was truncated to 7.
constexpr float ErrorResult = 7.5f;
// Names for the chained column: Chained means the outcome arrives on the incoming Value itself,
// Sent that it arrives on another one.
constexpr bool Chained = true;
constexpr bool Sent = false;

// A math element wired as the scheme wires one: operands through data links, results and errors to
// recorders.
struct Wired {
    MathElement element;
    Source a;
    Source b;
    Recorder results;
    Recorder errors;

    // The sources are read at each Compute, so a test can change a.value or b.value later and
    // compute again with the same wiring.
    Wired(float x, float y, uint8_t realResult) {
        a.value = MakeReal(x);
        b.value = MakeReal(y);
        element.ALink = a.Entry();
        element.BLink = b.Entry();
        element.RealResult = realResult;
        element.OnResult = results.Entry();
        element.OnError = errors.Entry();
        element.SetErrorResult(ErrorResult);
        // Selects radians, which the cases written with Pi rely on.
        element.Degrees(false);
    }
    // Asks for the result the way another element's data link would. After a failure this gives an
    // empty value, although Result already holds the error result.
    Received Pulled() {
        return Copy(ReadData(nullptr, NewLink(&element, &MathElement::GetResult, 0), nullptr));
    }
};

} // namespace

TEST(MathOperations, EachOperationComputesInSinglePrecisionOrFails) {
    DeliveryOn on;
    struct Case {
        const char* label;
        MethodEntry compute;
        // Operations of one operand use a alone; "Exponential of 0" sets b to 9 to show that b has
        // no influence.
        float a, b;
        std::optional<float> expect; // nothing: the operation fails
        bool chained;
        // At 0 the result must be equal to the expected value, because EXPECT_NEAR then allows no
        // difference.
        float tolerance = 0.0f;
    };
    // Integer operations truncate their operands first: 7.9 and -2.5 become 7 and -2, whose
    // quotient is -3, and a divisor of 0.5 becomes 0 and fails. ShiftLeft takes its count modulo
    // 256, so -1 counts as 255 and shifts everything out, while 256 counts as 0. ShiftRight stops
    // at 31, which leaves -1 for a negative number and 0 for a positive one. In the single
    // precision sum, 16777217 has no float and rounds back to 16777216.
    const Case cases[] = {
        {"Sum", &Sum::Compute, 2.5f, 1.25f, 3.75f, Sent},
        {"Sum in single precision", &Sum::Compute, 16777216.0f, 1.0f, 16777216.0f, Sent},
        {"Difference", &Difference::Compute, 1.0f, 3.0f, -2.0f, Sent},
        {"Product", &Product::Compute, 1.5f, -4.0f, -6.0f, Sent},
        {"Quotient", &Quotient::Compute, 1.0f, 3.0f, 1.0f / 3.0f, Sent},
        {"Quotient by 0", &Quotient::Compute, 1.0f, 0.0f, std::nullopt, Sent},
        {"Quotient by -0", &Quotient::Compute, 1.0f, -0.0f, std::nullopt, Sent},
        {"BitAnd truncates", &BitAnd::Compute, 12.9f, 10.0f, 8.0f, Sent},
        {"BitAnd of -1", &BitAnd::Compute, -1.0f, 255.0f, 255.0f, Sent},
        {"BitOr", &BitOr::Compute, 12.0f, 3.0f, 15.0f, Sent},
        {"BitXor", &BitXor::Compute, 12.0f, 10.0f, 6.0f, Sent},
        {"IntQuotient toward zero", &IntQuotient::Compute, -7.0f, 2.0f, -3.0f, Sent},
        {"IntQuotient of truncated operands", &IntQuotient::Compute, 7.9f, -2.5f, -3.0f, Sent},
        {"IntQuotient of the lowest integer by -1", &IntQuotient::Compute, IntMin, -1.0f, 2147483648.0f,
         Sent},
        {"IntQuotient by 0.5", &IntQuotient::Compute, 7.0f, 0.5f, std::nullopt, Sent},
        {"IntQuotient by -0.5", &IntQuotient::Compute, 7.0f, -0.5f, std::nullopt, Sent},
        {"IntRemainder has the sign of a", &IntRemainder::Compute, -7.0f, 2.0f, -1.0f, Sent},
        {"IntRemainder by a negative", &IntRemainder::Compute, 7.0f, -2.0f, 1.0f, Sent},
        {"IntRemainder of the lowest integer by -1", &IntRemainder::Compute, IntMin, -1.0f, 0.0f, Sent},
        {"IntRemainder by 0.5", &IntRemainder::Compute, 7.0f, 0.5f, std::nullopt, Sent},
        {"IntRemainder by 0", &IntRemainder::Compute, 7.0f, 0.0f, std::nullopt, Sent},
        {"ShiftLeft", &ShiftLeft::Compute, 3.0f, 2.0f, 12.0f, Sent},
        {"ShiftLeft into the sign", &ShiftLeft::Compute, 1.0f, 31.0f, IntMin, Sent},
        {"ShiftLeft of a negative", &ShiftLeft::Compute, -1.0f, 4.0f, -16.0f, Sent},
        {"ShiftLeft by 32", &ShiftLeft::Compute, 1.0f, 32.0f, 0.0f, Sent},
        {"ShiftLeft by -1 is by 255", &ShiftLeft::Compute, 1.0f, -1.0f, 0.0f, Sent},
        {"ShiftLeft by 256 is by 0", &ShiftLeft::Compute, 1.0f, 256.0f, 1.0f, Sent},
        {"ShiftRight keeps the sign", &ShiftRight::Compute, -8.0f, 1.0f, -4.0f, Sent},
        {"ShiftRight by 40 is by 31", &ShiftRight::Compute, -8.0f, 40.0f, -1.0f, Sent},
        {"ShiftRight of a positive by 40", &ShiftRight::Compute, 8.0f, 40.0f, 0.0f, Sent},
        {"Cosine", &Cosine::Compute, Pi, 0.0f, -1.0f, Sent, 1e-6f},
        {"Cosine of 0", &Cosine::Compute, 0.0f, 0.0f, 1.0f, Sent},
        {"Sine", &Sine::Compute, Pi / 2, 0.0f, 1.0f, Sent, 1e-6f},
        {"Tangent", &Tangent::Compute, Pi / 4, 0.0f, 1.0f, Sent, 1e-6f},
        {"Tangent of 0", &Tangent::Compute, 0.0f, 0.0f, 0.0f, Sent},
        {"Cotangent", &Cotangent::Compute, Pi / 4, 0.0f, 1.0f, Sent, 1e-6f},
        {"Cotangent of 0", &Cotangent::Compute, 0.0f, 0.0f, std::nullopt, Sent},
        {"Cotangent of -0", &Cotangent::Compute, -0.0f, 0.0f, std::nullopt, Sent},
        {"HypCosine of 0", &HypCosine::Compute, 0.0f, 0.0f, 1.0f, Chained},
        {"HypCosine", &HypCosine::Compute, 1.0f, 0.0f, 1.5430806f, Chained, 1e-6f},
        {"HypSine", &HypSine::Compute, 1.0f, 0.0f, 1.1752012f, Chained, 1e-6f},
        {"HypSine of -1", &HypSine::Compute, -1.0f, 0.0f, -1.1752012f, Chained, 1e-6f},
        {"HypTangent", &HypTangent::Compute, 1.0f, 0.0f, 0.7615942f, Chained, 1e-6f},
        {"HypTangent where exp overflows", &HypTangent::Compute, 50.0f, 0.0f, 1.0f, Chained},
        {"HypTangent of -50", &HypTangent::Compute, -50.0f, 0.0f, -1.0f, Chained},
        {"Exponential", &Exponential::Compute, 1.0f, 0.0f, 2.71828175f, Chained},
        {"Exponential of 0", &Exponential::Compute, 0.0f, 9.0f, 1.0f, Chained},
        {"Square", &Square::Compute, -3.0f, 0.0f, 9.0f, Chained},
        {"SquareRoot", &SquareRoot::Compute, 2.25f, 0.0f, 1.5f, Chained},
        {"SquareRoot of -1", &SquareRoot::Compute, -1.0f, 0.0f, std::nullopt, Chained},
        {"SquareRoot of -0", &SquareRoot::Compute, -0.0f, 0.0f, 0.0f, Chained},
        {"Absolute", &Absolute::Compute, -2.5f, 0.0f, 2.5f, Chained},
        {"Absolute of a positive", &Absolute::Compute, 3.0f, 0.0f, 3.0f, Chained},
        {"Sign of 0", &Sign::Compute, 0.0f, 0.0f, 0.0f, Chained},
        {"Sign of -0.5", &Sign::Compute, -0.5f, 0.0f, -1.0f, Chained},
        {"Sign of 7", &Sign::Compute, 7.0f, 0.0f, 1.0f, Chained},
        {"MultipleOf", &MultipleOf::Compute, 7.0f, 3.0f, 6.0f, Sent},
        {"MultipleOf toward zero", &MultipleOf::Compute, -7.0f, 3.0f, -6.0f, Sent},
        {"MultipleOf of a negative", &MultipleOf::Compute, 7.0f, -3.0f, 6.0f, Sent},
        {"MultipleOf beyond the integers", &MultipleOf::Compute, 1e20f, 1.0f, 1e20f, Sent},
        {"MultipleOf by 0", &MultipleOf::Compute, 7.0f, 0.0f, std::nullopt, Sent},
        {"Minimum", &Minimum::Compute, 2.0f, 5.0f, 2.0f, Sent},
        {"Minimum of equals", &Minimum::Compute, 5.0f, 5.0f, 5.0f, Sent},
        {"Maximum", &Maximum::Compute, 2.0f, 5.0f, 5.0f, Sent},
    };
    for (const auto& c : cases) {
        Wired wired(c.a, c.b, 1);
        // A text, so that a Value left untouched can be told from one that took over a Real
        // result.
        Value incoming = TextValue(u"event");
        Send(NewLink(&wired.element, c.compute, 0), &incoming);
        Recorder& delivered = c.expect ? wired.results : wired.errors;
        ASSERT_EQ(delivered.Count(), 1u) << c.label;
        EXPECT_EQ((c.expect ? wired.errors : wired.results).Count(), 0u) << c.label;
        // Comparing addresses tells a continuation from a separate send even when the contents
        // would be equal.
        EXPECT_EQ(delivered.deliveredOn[0] == &incoming, c.chained) << c.label;
        // A failure delivers an empty value at OnError, while Result takes the error result and
        // Failed keeps it from being pulled. This holds for SquareRoot too, which fails on the
        // incoming Value.
        if (!c.expect) {
            EXPECT_EQ(delivered.values[0].kind, ValueKind::None) << c.label;
            EXPECT_EQ(wired.element.Failed, 1) << c.label;
            EXPECT_EQ(wired.element.Result, ErrorResult) << c.label;
            EXPECT_EQ(wired.Pulled().kind, ValueKind::None) << c.label;
            continue;
        }
        ASSERT_EQ(delivered.values[0].kind, ValueKind::Real) << c.label;
        EXPECT_NEAR(delivered.values[0].real, *c.expect, c.tolerance) << c.label;
        EXPECT_EQ(wired.element.Failed, 0) << c.label;
        // Exact even where the case has a tolerance: the number pulled must be the very one that
        // was sent.
        EXPECT_EQ(wired.Pulled().real, delivered.values[0].real) << c.label;
        EXPECT_EQ(incoming.kind, c.chained ? ValueKind::Real : ValueKind::String) << c.label;
    }
}

// A quotient cut to zero is the integer 0: the multiple is 0.0 times b, so its sign is b's alone, and it
// shows in the text of the result.
TEST(MathOperations, MultipleOfAQuotientCutToZeroHasTheSignOfTheDivisor) {
    DeliveryOn on;
    struct Case {
        float a, b;
        const char16_t* text;
    };
    const Case cases[] = {
        {-1.0f, 3.0f, u"0.0"},  {1.0f, 3.0f, u"0.0"},    {-0.0f, 3.0f, u"0.0"},
        {1.0f, -3.0f, u"-0.0"}, {-1.0f, -3.0f, u"-0.0"},
    };
    for (const auto& c : cases) {
        Wired wired(c.a, c.b, 1);
        Value incoming;
        Send(NewLink(&wired.element, &MultipleOf::Compute, 0), &incoming);
        ASSERT_EQ(wired.results.Count(), 1u) << c.a << " " << c.b;
        // Compared as text because 0.0 == -0.0 is true for floats and would hide the sign.
        EXPECT_EQ(U16(RealToStr(wired.results.values[0].real)), c.text) << c.a << " " << c.b;
    }
}

// With RealResult clear the result leaves as an Integer, truncated toward zero and saturated.
TEST(MathOperations, IntegerResultsAreTruncatedTowardZero) {
    DeliveryOn on;
    struct Case {
        const char* label;
        MethodEntry compute;
        float a, b;
        int32_t expect;
    };
    // The quotient of the lowest integer and -1 is 2147483648, one more than an Integer can hold,
    // so it becomes INT_MAX. The exponential of 100 overflows a float to infinity and saturates
    // likewise. Infinity minus infinity is NaN, which leaves as 0.
    const Case cases[] = {
        {"2.9", &Sum::Compute, 1.9f, 1.0f, 2},
        {"-2.9", &Sum::Compute, -1.9f, -1.0f, -2},
        {"the shifted sign bit", &ShiftLeft::Compute, 1.0f, 31.0f, INT_MIN},
        {"2147483648", &IntQuotient::Compute, IntMin, -1.0f, INT_MAX},
        {"infinity", &Exponential::Compute, 100.0f, 0.0f, INT_MAX},
        {"NaN", &Difference::Compute, INFINITY, INFINITY, 0},
        {"chained", &HypCosine::Compute, 0.0f, 0.0f, 1},
    };
    for (const auto& c : cases) {
        Wired wired(c.a, c.b, 0);
        Value incoming;
        Send(NewLink(&wired.element, c.compute, 0), &incoming);
        ASSERT_EQ(wired.results.Count(), 1u) << c.label;
        EXPECT_EQ(Describe(wired.results.values[0]), "Integer " + std::to_string(c.expect)) << c.label;
        // The pulled result goes through the same conversion as the one sent.
        EXPECT_EQ(Describe(wired.Pulled()), "Integer " + std::to_string(c.expect)) << c.label;
    }
}

// Without data links an incoming number feeds the first operand whose property is 0.0, and only that one.
TEST(MathOperations, TheIncomingNumberFeedsTheFirstUnsetOperand) {
    DeliveryOn on;
    struct Case {
        const char* label;
        MethodEntry compute;
        float a, b;
        float expect;
        uint8_t kindAfter;
    };
    // The incoming number is 5. With a unset the difference is 5 - 1 = 4, and with b unset it is 3
    // - 5 = -2. With both unset, a consumes the 5 and b stays 0, giving 5. With both set the 5 is
    // not read and remains an Integer. Square uses a alone, so it gives 25 whatever b holds.
    const Case cases[] = {
        {"a unset", &Difference::Compute, 0.0f, 1.0f, 4.0f, ValueKind::None},
        {"b unset", &Difference::Compute, 3.0f, 0.0f, -2.0f, ValueKind::None},
        {"both unset: b sees nothing", &Difference::Compute, 0.0f, 0.0f, 5.0f, ValueKind::None},
        {"both set", &Difference::Compute, 3.0f, 1.0f, 2.0f, ValueKind::Integer},
        {"one operand, unset", &Square::Compute, 0.0f, 2.0f, 25.0f, ValueKind::Real},
    };
    for (const auto& c : cases) {
        // Built without Wired, whose data links would supply both operands and leave the incoming
        // number unread.
        MathElement element;
        element.A = c.a;
        element.B = c.b;
        element.RealResult = 1;
        Recorder results;
        element.OnResult = results.Entry();
        Value incoming = MakeInt(5);
        Send(NewLink(&element, c.compute, 0), &incoming);
        ASSERT_EQ(results.Count(), 1u) << c.label;
        EXPECT_EQ(Describe(results.values[0]), Describe(Copy(MakeReal(c.expect)))) << c.label;
        EXPECT_EQ(incoming.kind, c.kindAfter) << c.label; // Square chains its result on the incoming value
    }
}

TEST(MathOperations, AFailureHoldsUntilTheNextSuccessOrAReset) {
    DeliveryOn on;
    for (uint8_t realResult : {0, 1}) {
        Wired wired(1.0f, 0.0f, realResult);
        Link* compute = NewLink(&wired.element, &Quotient::Compute, 0);
        Link* reset = NewLink(&wired.element, &MathElement::Reset, 1);
        // The first computation is 1 / 0 and fails.
        SendEmpty(compute);
        EXPECT_EQ(wired.Pulled().kind, ValueKind::None);
        wired.b.value = MakeReal(4.0f);
        SendEmpty(compute);
        EXPECT_EQ(wired.element.Failed, 0);
        // Result keeps the fraction even when RealResult is 0; the truncation happens as the value
        // leaves, so 0.25 is expected in both rounds.
        EXPECT_EQ(wired.element.Result, 0.25f);
        wired.b.value = MakeReal(0.0f);
        SendEmpty(compute);
        // Reset follows a second failure, so it has something to clear. It lifts Failed but leaves
        // the error result in place, which can then be pulled.
        SendEmpty(reset);
        EXPECT_EQ(wired.errors.Count(), 2u);
        EXPECT_EQ(wired.results.Count(), 1u) << "Reset sends nothing";
        Received afterReset = wired.Pulled();
        // 7.5 leaves as it is when RealResult is set and is truncated to 7 when it is clear.
        EXPECT_EQ(Describe(afterReset), realResult ? Describe(Copy(MakeReal(ErrorResult))) : "Integer 7");
    }
}

TEST(MathOperations, AResultHandlerThatAsksForTheResultSeesTheNewOne) {
    DeliveryOn on;
    // One operation that sends its result and one that continues with it, since both paths have to
    // store Result before the handler runs.
    for (MethodEntry compute : {&Sum::Compute, &Square::Compute}) {
        Wired wired(3.0f, 4.0f, 1);
        float seen = 0.0f;
        Link* get = NewLink(&wired.element, &MathElement::GetResult, 0);
        // Runs during the delivery and pulls from the element that is still delivering. It must
        // see 7 for Sum and 9 for Square; a result stored only afterwards would show the old one.
        wired.results.reaction = [&](Value*) { seen = ReadReal(nullptr, get, 0.0f); };
        SendEmpty(NewLink(&wired.element, compute, 0));
        EXPECT_EQ(seen, wired.results.values.at(0).real);
        // 0.0 is also the fallback given to ReadReal, so this rules out a pull that returned
        // nothing.
        EXPECT_NE(seen, 0.0f);
    }
}

TEST(MathOperations, DegreesConvertWithTheFloatOf3Point1415Over180) {
    DeliveryOn on;
    struct Case {
        MethodEntry compute;
        float degrees;
        float expect;
    };
    const Case cases[] = {
        {&Cosine::Compute, 180.0f, -1.0f},
        {&Sine::Compute, 90.0f, 1.0f},
        {&Cosine::Compute, 60.0f, 0.5f},
        {&Tangent::Compute, 45.0f, 1.0f},
    };
    for (const auto& c : cases) {
        Wired wired(c.degrees, 0.0f, 1);
        // Replaces the radians chosen by the Wired constructor.
        wired.element.Degrees(true);
        // Compares the bits, so a factor even one float step away fails.
        EXPECT_EQ(std::bit_cast<uint32_t>(wired.element.AngleFactor), 0x3C8EF921u);
        SendEmpty(NewLink(&wired.element, c.compute, 0));
        ASSERT_EQ(wired.results.Count(), 1u) << c.degrees;
        // 3.1415 falls short of pi by 9.3e-5, which shows in the fifth decimal.
        EXPECT_NEAR(wired.results.values[0].real, c.expect, 1e-4f) << c.degrees;
    }
}
