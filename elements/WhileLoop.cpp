#include "elements/WhileLoop.h"

namespace {

// Both operands are read anew for every test, the right one first, so getters see what the body changed.
// The loop ends only through this test: the body must change what the operands read.
bool Holds(WhileLoop* e, Value* value) {
    Value b = ReadData(value, e->BLink, &e->B);
    Value a = ReadData(value, e->ALink, &e->A);
    return Compare(a, b, e->Operator);
}

} // namespace

void WhileLoop::Run(void* self, Value* value, uint16_t) {
    auto* e = static_cast<WhileLoop*>(self);
    if (e->BodyFirst != 0) {
        do
            SendEmpty(e->OnStep);
        while (Holds(e, value));
        return;
    }
    while (Holds(e, value))
        SendEmpty(e->OnStep);
}
