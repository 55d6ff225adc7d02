#include "elements/CycleCounter.h"

#include <algorithm>

namespace {

// The end is tested before the step, so the counter may pass it once; in 64 bits and brought back into
// the integers, so passing the end of the 32-bit range stops there instead of wrapping around.
void Advance(CycleCounter* e, bool backward) {
    int64_t current = e->Current;
    if (!backward)
        current = e->Current < e->Max ? current + e->StepSize : e->Min;
    else
        current = e->Current > e->Min ? current - e->StepSize : e->Max;
    e->Current = static_cast<int32_t>(std::clamp<int64_t>(current, INT32_MIN, INT32_MAX));
}

} // namespace

void CycleCounter::Step(void* self, Value*, uint16_t) {
    auto* e = static_cast<CycleCounter*>(self);
    Advance(e, e->Backward != 0);
    SendInt(e->OnValue, e->Current);
}

// The direction stays reversed while OnValue is delivered, so a handler that steps or resets the counter
// meanwhile goes the reversed way too.
void CycleCounter::StepBack(void* self, Value* value, uint16_t index) {
    auto* e = static_cast<CycleCounter*>(self);
    uint8_t backward = e->Backward;
    e->Backward = backward != 0 ? 0 : 1;
    Step(self, value, index);
    e->Backward = backward;
}

void CycleCounter::Reset(void* self, Value*, uint16_t) {
    auto* e = static_cast<CycleCounter*>(self);
    e->Current = e->Backward != 0 ? e->Max : e->Min;
}

void CycleCounter::SetMax(void* self, Value* value, uint16_t) {
    auto* e = static_cast<CycleCounter*>(self);
    e->Max = ReadInt(value, e->MaxLink, 0);
}

void CycleCounter::SetMin(void* self, Value* value, uint16_t) {
    auto* e = static_cast<CycleCounter*>(self);
    e->Min = ReadInt(value, e->MinLink, 0);
}

void CycleCounter::SetValue(void* self, Value* value, uint16_t) {
    static_cast<CycleCounter*>(self)->Current = ToInt(*value);
}

void CycleCounter::GetValue(void* self, Value* value, uint16_t) {
    value->kind = ValueKind::Integer;
    value->integer = static_cast<CycleCounter*>(self)->Current;
}
