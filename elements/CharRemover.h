// Deletes a run of characters from a text.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct CharRemover : Element {
    int32_t Position = 0;
    int32_t Count = 0;
    Link* CountLink = nullptr;
    Link* PositionLink = nullptr;
    Link* TextLink = nullptr;
    Link* OnResult = nullptr;

    // Sends the text without Count characters from the 1-based Position; an empty text sends nothing.
    static void Remove(void* self, Value* value, uint16_t index);
};
