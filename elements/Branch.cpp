#include "elements/Branch.h"

void Branch::Test(void* self, Value* value, uint16_t) {
    auto* e = static_cast<Branch*>(self);
    // The event goes on as it arrived, whatever the operand reads consume.
    Value keep;
    Assign(keep, *value);
    Value a = ReadData(value, e->ALink, &e->A);
    Value b = ReadData(value, e->BLink, &e->B);
    ChainValue(value, Compare(a, b, e->Operator) ? e->OnTrue : e->OnFalse, keep);
}
