// Sends one event to several elements, one after the other, each receiving the value as it arrived.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

#include <vector>

struct FanOut : Element {
    uint8_t OutputCount = 0;
    std::vector<Link*> Outputs;

    static void Forward(void* self, Value* value, uint16_t index);

    // The count keeps only the low 8 bits of n, so 256 slots give a FanOut that forwards nothing.
    void AllocateOutputs(int32_t n);
};
