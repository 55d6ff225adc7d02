#include "elements/IndexRouter.h"

void IndexRouter::AllocateOutputs(int32_t n) {
    OutputCount = n > 0 ? n : 0;
    Outputs.assign(static_cast<size_t>(OutputCount), nullptr);
}

void IndexRouter::Route(void* self, Value* value, uint16_t) {
    auto* e = static_cast<IndexRouter*>(self);
    // The number is read first: without IndexLink the incoming value is the number, and is used up.
    int32_t i = ReadInt(value, e->IndexLink, 0);
    Value data = ReadData(value, e->DataLink, &e->Data);
    if (i < 0 || i >= e->OutputCount || static_cast<size_t>(i) >= e->Outputs.size())
        return;
    ChainValue(value, e->Outputs[static_cast<size_t>(i)], data);
}
