/*
 * Stores the text's length before sending it, so OnLength handlers find MeasuredLength current.
 */
#include "elements/LengthMeter.h"

void LengthMeter::Measure(void* self, Value* value, uint16_t) {
    auto* e = static_cast<LengthMeter*>(self);
    e->MeasuredLength = ReadStr(value, e->TextLink, WString()).Length();
    SendInt(e->OnLength, e->MeasuredLength);
}
