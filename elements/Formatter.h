// Substitutes numbered placeholders "%1", "%2", ... of a template with texts read through argument links.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

#include <vector>

struct Formatter : Element {
    int32_t ArgCount = 0;
    // The data link of argument k at index k - 1.
    std::vector<Link*> ArgLinks;
    WString Template;
    // 1: scanning goes on after an inserted argument; otherwise the inserted text is scanned again.
    uint8_t SkipInserted = 0;
    Link* OnResult = nullptr;

    // An argument that yields a placeholder for itself would be substituted for ever when inserted text
    // is scanned again; a Format stops substituting after this many.
    static constexpr int32_t MaxSubstitutions = 1000;

    // Makes room for n argument links, all unconnected.
    void AllocateArgs(int32_t n);

    static void Format(void* self, Value* value, uint16_t index);
    // The incoming Value, as text, becomes the template; the Value is left as it is.
    static void SetTemplate(void* self, Value* value, uint16_t index);
};
