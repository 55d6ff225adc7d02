// Splits a text at the first occurrence of a separator: the head, then the rest.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct Splitter : Element {
    WString Head;
    WString Separator;
    Link* TextLink = nullptr;
    Link* OnHead = nullptr;
    Link* OnRest = nullptr;
    Link* OnNotFound = nullptr;

    // Sends the head and then the rest; a text without the separator goes on to OnNotFound as it is.
    static void Split(void* self, Value* value, uint16_t index);
};
