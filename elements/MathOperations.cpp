#include "elements/MathOperations.h"

#include <algorithm>
#include <cmath>

// Arithmetic is single precision. cos, sin, exp and the square root work in double on the widened
// operand, and their results are narrowed before any further step.
namespace {

float Cos(float x) {
    return static_cast<float>(std::cos(static_cast<double>(x)));
}
float Sin(float x) {
    return static_cast<float>(std::sin(static_cast<double>(x)));
}
float Exp(float x) {
    return static_cast<float>(std::exp(static_cast<double>(x)));
}
float Sqrt(float x) {
    return static_cast<float>(std::sqrt(static_cast<double>(x)));
}
float DivideWide(float x, float y) {
    return static_cast<float>(static_cast<double>(x) / static_cast<double>(y));
}

// The operand as an integer: truncated toward zero, NaN as 0, saturated beyond the 32-bit range.
int32_t Int(float x) {
    return TruncateToInt(x);
}
// Integer quotients are formed in 64 bits, so the one quotient beyond the 32-bit range,
// -2147483648 / -1, comes out as the exact 2147483648.0 rather than overflowing.
float Float(int64_t n) {
    return static_cast<float>(n);
}
// The low byte of b counts the places; shifting works on the bit pattern, so no shift is undefined.
uint32_t Places(float b) {
    return static_cast<uint32_t>(Int(b)) & 0xFF;
}

constexpr auto Sends = MathDelivery::Send;
constexpr auto Chains = MathDelivery::Chain;
constexpr Outcome Fails = std::nullopt;

} // namespace

void Sum::Compute(void* self, Value* value, uint16_t) {
    ComputeTwo(self, value, Sends, [](float a, float b) -> Outcome { return a + b; });
}

void Difference::Compute(void* self, Value* value, uint16_t) {
    ComputeTwo(self, value, Sends, [](float a, float b) -> Outcome { return a - b; });
}

void Product::Compute(void* self, Value* value, uint16_t) {
    ComputeTwo(self, value, Sends, [](float a, float b) -> Outcome { return a * b; });
}

void Quotient::Compute(void* self, Value* value, uint16_t) {
    ComputeTwo(self, value, Sends, [](float a, float b) -> Outcome { return b == 0.0f ? Fails : a / b; });
}

void BitAnd::Compute(void* self, Value* value, uint16_t) {
    ComputeTwo(self, value, Sends, [](float a, float b) -> Outcome { return Float(Int(a) & Int(b)); });
}

void BitOr::Compute(void* self, Value* value, uint16_t) {
    ComputeTwo(self, value, Sends, [](float a, float b) -> Outcome { return Float(Int(a) | Int(b)); });
}

void BitXor::Compute(void* self, Value* value, uint16_t) {
    ComputeTwo(self, value, Sends, [](float a, float b) -> Outcome { return Float(Int(a) ^ Int(b)); });
}

void IntQuotient::Compute(void* self, Value* value, uint16_t) {
    ComputeTwo(self, value, Sends, [](float a, float b) -> Outcome {
        return Int(b) == 0 ? Fails : Float(int64_t{Int(a)} / Int(b));
    });
}

// The remainder takes the sign of a; -2147483648 % -1 is 0.
void IntRemainder::Compute(void* self, Value* value, uint16_t) {
    ComputeTwo(self, value, Sends, [](float a, float b) -> Outcome {
        return Int(b) == 0 ? Fails : Float(int64_t{Int(a)} % Int(b));
    });
}

void ShiftLeft::Compute(void* self, Value* value, uint16_t) {
    ComputeTwo(self, value, Sends, [](float a, float b) -> Outcome {
        uint32_t s = Places(b);
        return s >= 32 ? 0.0f : Float(static_cast<int32_t>(static_cast<uint32_t>(Int(a)) << s));
    });
}

// Arithmetic shift: beyond 31 places only the sign is left.
void ShiftRight::Compute(void* self, Value* value, uint16_t) {
    ComputeTwo(self, value, Sends,
               [](float a, float b) -> Outcome { return Float(Int(a) >> std::min(Places(b), 31u)); });
}

void Cosine::Compute(void* self, Value* value, uint16_t) {
    ComputeOne(self, value, Sends, [](float, float x) -> Outcome { return Cos(x); });
}

void Sine::Compute(void* self, Value* value, uint16_t) {
    ComputeOne(self, value, Sends, [](float, float x) -> Outcome { return Sin(x); });
}

// No float has a cosine that narrows to 0.0 (the smallest is about 1.6e-9): the failure is a guard that
// float operands do not reach.
void Tangent::Compute(void* self, Value* value, uint16_t) {
    ComputeOne(self, value, Sends, [](float, float x) -> Outcome {
        float c = Cos(x);
        return c == 0.0f ? Fails : DivideWide(Sin(x), c);
    });
}

void Cotangent::Compute(void* self, Value* value, uint16_t) {
    ComputeOne(self, value, Sends, [](float, float x) -> Outcome {
        float s = Sin(x);
        return s == 0.0f ? Fails : DivideWide(Cos(x), s);
    });
}

void HypCosine::Compute(void* self, Value* value, uint16_t) {
    ComputeOne(self, value, Chains, [](float a, float) -> Outcome {
        float e = Exp(a);
        return (e + 1.0f / e) / 2.0f;
    });
}

void HypSine::Compute(void* self, Value* value, uint16_t) {
    ComputeOne(self, value, Chains, [](float a, float) -> Outcome {
        float e = Exp(a);
        return (e - 1.0f / e) / 2.0f;
    });
}

// Where exp(2a) overflows to infinity the quotient would be infinity / infinity; the function is 1 there.
void HypTangent::Compute(void* self, Value* value, uint16_t) {
    ComputeOne(self, value, Chains, [](float a, float) -> Outcome {
        float e = Exp(2.0f * a);
        return std::isinf(e) ? 1.0f : (e - 1.0f) / (e + 1.0f);
    });
}

void Exponential::Compute(void* self, Value* value, uint16_t) {
    ComputeOne(self, value, Chains, [](float a, float) -> Outcome { return Exp(a); });
}

void Square::Compute(void* self, Value* value, uint16_t) {
    ComputeOne(self, value, Chains, [](float a, float) -> Outcome { return a * a; });
}

// -0.0 is not below 0.0, so it has a root.
void SquareRoot::Compute(void* self, Value* value, uint16_t) {
    ComputeOne(self, value, Chains, [](float a, float) -> Outcome { return a < 0.0f ? Fails : Sqrt(a); });
}

void Absolute::Compute(void* self, Value* value, uint16_t) {
    ComputeOne(self, value, Chains, [](float a, float) -> Outcome { return a < 0.0f ? -a : a; });
}

void Sign::Compute(void* self, Value* value, uint16_t) {
    ComputeOne(self, value, Chains, [](float a, float) -> Outcome {
        return a < 0.0f ? -1.0f : a > 0.0f ? 1.0f : a;
    });
}

// The quotient is cut toward zero as a float, so quotients beyond the 32-bit integers stay exact. A
// quotient cut to zero is the integer 0, which has no sign: the multiple is 0.0 times b, never -0.0 times b.
void MultipleOf::Compute(void* self, Value* value, uint16_t) {
    ComputeTwo(self, value, Sends, [](float a, float b) -> Outcome {
        if (b == 0.0f)
            return Fails;
        float whole = std::trunc(a / b);
        return (whole == 0.0f ? 0.0f : whole) * b;
    });
}

void Minimum::Compute(void* self, Value* value, uint16_t) {
    ComputeTwo(self, value, Sends, [](float a, float b) -> Outcome { return a < b ? a : b; });
}

void Maximum::Compute(void* self, Value* value, uint16_t) {
    ComputeTwo(self, value, Sends, [](float a, float b) -> Outcome { return a > b ? a : b; });
}
