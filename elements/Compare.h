// What equality and order mean between two Values of possibly different kinds.
#pragma once

#include "runtime/Value.h"

#include <cstdint>

// The operator codes as the scheme stores them. A field of this type may hold any 8-bit code; codes
// above NotEqual name no operator and never hold.
enum class CompareOp : uint8_t {
    Equal = 0,
    Less = 1,
    Greater = 2,
    LessOrEqual = 3,
    GreaterOrEqual = 4,
    NotEqual = 5,
};

// The kind of a alone decides how b is converted and compared, so the comparison is not symmetric:
// Integer a compares numbers, Real a compares reals, String a compares texts for (in)equality and their
// lengths for order; any other kind of a never holds.
bool Compare(const Value& a, const Value& b, CompareOp op);
