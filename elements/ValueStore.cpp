#include "elements/ValueStore.h"

// Receivers get a copy, so consuming or overwriting it leaves the remembered value alone.
static void Announce(ValueStore* e) {
    Value copy;
    CopyAll(copy, e->Current);
    Send(e->OnValue, &copy);
}

void ValueStore::SetInitial(const Value& v) {
    Assign(Initial, v);
    Assign(Current, Initial);
}

void ValueStore::Set(void* self, Value* value, uint16_t) {
    auto* e = static_cast<ValueStore*>(self);
    Assign(e->Current, *value);
    Announce(e);
}

void ValueStore::Reset(void* self, Value*, uint16_t) {
    auto* e = static_cast<ValueStore*>(self);
    Assign(e->Current, e->Initial);
    Announce(e);
}

void ValueStore::GetValue(void* self, Value* value, uint16_t) {
    Assign(*value, static_cast<ValueStore*>(self)->Current);
}
