/*
 * Saves the arriving value in Received before continuing with index as the number.
 */
#include "elements/InputNumber.h"

void InputNumber::Input(void* self, Value* value, uint16_t index) {
    auto* e = static_cast<InputNumber*>(self);
    Assign(e->Received, *value);
    ChainInt(value, e->OnNumber, index);
}
