// Fetches a stored or pulled value when an event arrives and sends it on.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct DataEmitter : Element {
    Value Data;
    Link* DataLink = nullptr;
    Link* OnData = nullptr;

    static void Emit(void* self, Value* value, uint16_t index);
};
