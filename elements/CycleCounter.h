// A counter that steps between Min and Max and wraps to the other end.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct CycleCounter : Element {
    int32_t Current = 0;
    int32_t Min = 0;
    int32_t Max = 0;
    // The end is tested before the step is added: forward with Min 0, Max 10 and StepSize 4,
    // Current runs 0, 4, 8, 12, then 0.
    int32_t StepSize = 0;
    uint8_t Backward = 0;
    Link* MinLink = nullptr;
    Link* MaxLink = nullptr;
    Link* OnValue = nullptr;

    static void Step(void* self, Value* value, uint16_t index);
    static void StepBack(void* self, Value* value, uint16_t index);
    // Returns to the start of the current direction, Max when Backward is set, without sending
    // OnValue.
    static void Reset(void* self, Value* value, uint16_t index);
    static void SetMax(void* self, Value* value, uint16_t index);
    static void SetMin(void* self, Value* value, uint16_t index);
    static void SetValue(void* self, Value* value, uint16_t index);
    static void GetValue(void* self, Value* value, uint16_t index);
};
