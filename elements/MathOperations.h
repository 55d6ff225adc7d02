// The math operations: one element class each, sharing the MathElement record. Each Compute reads its
// operands, computes, and delivers on OnResult, or on OnError when the operation fails.
#pragma once

#include "elements/MathElement.h"

// Adds no fields of its own, as none of the operations here do: settings and links sit in the
// inherited MathElement, and one operation differs from the next only in its Compute.
struct Sum : MathElement {
    // Static, so its address fits a plain function pointer and the element has to arrive as self.
    // The void* drops the type: the compiler won't notice a pointer to some other kind of object.
    static void Compute(void* self, Value* value, uint16_t index);
};
struct Difference : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct Product : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct Quotient : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct BitAnd : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct BitOr : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct BitXor : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
// A type beside Quotient, not a mode of it: no field declared here switches an element between the
// two divisions.
struct IntQuotient : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct IntRemainder : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct ShiftLeft : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct ShiftRight : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
// The signature is the same whether an operation needs one operand or two, so the declaration does
// not tell how many are read; that is up to the body of Compute.
struct Cosine : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct Sine : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct Tangent : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct Cotangent : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct HypCosine : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct HypSine : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct HypTangent : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct Exponential : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct Square : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct SquareRoot : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct Absolute : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct Sign : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct MultipleOf : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
// A static Compute is not virtual: holding the element as a MathElement does not select this
// routine, so whoever binds it has to name Minimum::Compute itself.
struct Minimum : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
struct Maximum : MathElement {
    static void Compute(void* self, Value* value, uint16_t index);
};
