#include "elements/DataEmitter.h"

void DataEmitter::Emit(void* self, Value* value, uint16_t) {
    auto* e = static_cast<DataEmitter*>(self);
    // The event only triggers the emission; what it carries never becomes the data.
    value->kind = ValueKind::None;
    Value data = ReadData(value, e->DataLink, &e->Data);
    Send(e->OnData, &data);
}
