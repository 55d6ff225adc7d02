// Joins two texts.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct Concatenator : Element {
    WString Prefix;
    WString Suffix;
    Link* SuffixLink = nullptr;
    Link* PrefixLink = nullptr;
    Link* OnResult = nullptr;

    // Sends the prefix followed by the suffix; the prefix is read first.
    static void Join(void* self, Value* value, uint16_t index);
};
