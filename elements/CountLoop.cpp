#include "elements/CountLoop.h"

#include <algorithm>

namespace {

// Counter arithmetic is done in 64 bits and brought back into the 32-bit range, so a range that ends at
// either end of the integers stops there instead of wrapping around and counting on.
int32_t Saturate(int64_t n) {
    return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

// Reads Counter, RunLast and Step afresh each time: an OnStep handler may Break or restart the loop.
bool Continues(const CountLoop* e) {
    if (e->Step > 0)
        return e->Counter <= e->RunLast;
    if (e->Step < 0)
        return e->Counter >= e->RunLast;
    return false;
}

void Iterate(CountLoop* e) {
    while (Continues(e)) {
        SendInt(e->OnStep, e->Counter);
        int64_t next = int64_t{e->Counter} + e->Step;
        e->Counter = Saturate(next);
        if (e->Counter != next)
            return;
    }
}

} // namespace

void CountLoop::Run(void* self, Value* value, uint16_t) {
    auto* e = static_cast<CountLoop*>(self);
    if (e->UseInput == 0)
        value->kind = ValueKind::None;
    e->RunFirst = ReadInt(value, e->FirstLink, e->First);
    e->RunLast = ReadInt(value, e->LastLink, e->Last);
    // Without the last value the range ends one Step earlier; when that lies beyond the integers, no
    // counter can be in the range at all.
    bool empty = false;
    if (e->IncludeLast == 0) {
        int64_t last = int64_t{e->RunLast} - e->Step;
        e->RunLast = Saturate(last);
        empty = e->RunLast != last;
    }
    e->Counter = e->RunFirst;
    if (!empty)
        Iterate(e);
    ChainInt(value, e->OnDone, e->Counter);
}

void CountLoop::Break(void* self, Value*, uint16_t) {
    auto* e = static_cast<CountLoop*>(self);
    e->RunLast = e->Counter;
}

void CountLoop::GetCounter(void* self, Value* value, uint16_t) {
    value->kind = ValueKind::Integer;
    value->integer = static_cast<CountLoop*>(self)->Counter;
}
