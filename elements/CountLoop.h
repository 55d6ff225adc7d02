// Repeats an event for a counted range of numbers.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct CountLoop : Element {
    int32_t Counter = 0;
    int32_t RunFirst = 0;
    // Break lowers or raises this to Counter, so the step under way is the last: broken at 2 with
    // Step 1, OnDone receives 3.
    int32_t RunLast = 0;
    int32_t First = 0;
    int32_t Last = 0;
    // At 0 no OnStep is sent, and OnDone still receives the first number.
    int32_t Step = 0;
    uint8_t IncludeLast = 0;
    uint8_t UseInput = 0;
    Link* FirstLink = nullptr;
    Link* LastLink = nullptr;
    Link* OnStep = nullptr;
    Link* OnDone = nullptr;

    static void Run(void* self, Value* value, uint16_t index);
    static void Break(void* self, Value* value, uint16_t index);
    static void GetCounter(void* self, Value* value, uint16_t index);
};
