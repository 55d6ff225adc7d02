// Passes an event on to one of two links, depending on a comparison.
#pragma once

#include "elements/Compare.h"
#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct Branch : Element {
    CompareOp Operator = CompareOp::Equal;
    Value A;
    Value B;
    Link* ALink = nullptr;
    Link* BLink = nullptr;
    Link* OnTrue = nullptr;
    Link* OnFalse = nullptr;

    static void Test(void* self, Value* value, uint16_t index);
};
