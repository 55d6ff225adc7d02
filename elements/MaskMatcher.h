// Tests a text against a wildcard mask and passes it on by the outcome.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct MaskMatcher : Element {
    WString Mask;
    // 0: the text is lower-cased before matching (the mask is not).
    uint8_t CaseSensitive = 0;
    Link* TextLink = nullptr;
    Link* OnMatch = nullptr;
    Link* OnNoMatch = nullptr;

    // Continues with the text (lower-cased when not case-sensitive) to OnMatch or OnNoMatch.
    static void Match(void* self, Value* value, uint16_t index);
};
