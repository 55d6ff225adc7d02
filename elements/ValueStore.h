// Remembers a value, hands it out on demand and announces every change.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct ValueStore : Element {
    Value Current;
    Value Initial;
    Link* OnValue = nullptr;

    static void Set(void* self, Value* value, uint16_t index);
    static void Reset(void* self, Value* value, uint16_t index);
    static void GetValue(void* self, Value* value, uint16_t index);

    void SetInitial(const Value& v);
};
