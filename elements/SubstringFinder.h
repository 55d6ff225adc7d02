// Finds a substring; with Continue set, successive finds walk through the occurrences in a text.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct SubstringFinder : Element {
    // After a successful find the position just after the match; 0 after a failed one.
    int32_t NextPos = 0;
    WString Substring;
    int32_t StartPos = 0;
    uint8_t FireAlways = 0;
    uint8_t Continue = 0;
    Link* StartPosLink = nullptr;
    Link* SubstringLink = nullptr;
    Link* TextLink = nullptr;
    Link* OnFound = nullptr;

    // Sends the 1-based position found (0 for none, only with FireAlways).
    static void Find(void* self, Value* value, uint16_t index);
    static void GetNextPos(void* self, Value* value, uint16_t index);
};
