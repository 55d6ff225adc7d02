// Measures a text.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct LengthMeter : Element {
    // Keeps the last measurement; an empty text gives 0, which is still sent.
    int32_t MeasuredLength = 0;
    Link* TextLink = nullptr;
    Link* OnLength = nullptr;

    static void Measure(void* self, Value* value, uint16_t index);
};
