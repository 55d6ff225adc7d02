// Supplies the executable's folder, ending with "\".
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct ExeFolder : Element {
    static void GetPath(void* self, Value* value, uint16_t index);
};
