// Turns the choice of input into a number: each source link carries its input's number as the method
// index.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct InputNumber : Element {
    Value Received;
    Link* OnNumber = nullptr;

    static void Input(void* self, Value* value, uint16_t index);
};
