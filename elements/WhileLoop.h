// Repeats an event for as long as a comparison holds.
#pragma once

#include "elements/Compare.h"
#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct WhileLoop : Element {
    CompareOp Operator = CompareOp::Equal;
    Value A;
    Value B;
    uint8_t BodyFirst = 0;
    Link* ALink = nullptr;
    Link* BLink = nullptr;
    Link* OnStep = nullptr;

    static void Run(void* self, Value* value, uint16_t index);
};
