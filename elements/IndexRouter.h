// Continues an event at one of several outputs, chosen by a number.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

#include <vector>

struct IndexRouter : Element {
    int32_t OutputCount = 0;
    Value Data;
    Link* DataLink = nullptr;
    Link* IndexLink = nullptr;
    std::vector<Link*> Outputs;

    static void Route(void* self, Value* value, uint16_t index);

    void AllocateOutputs(int32_t n);
};
