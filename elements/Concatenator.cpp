/*
 * Makes two reads on the same incoming Value and sends their joined text to OnResult.
 */
#include "elements/Concatenator.h"

void Concatenator::Join(void* self, Value* value, uint16_t) {
    auto* e = static_cast<Concatenator*>(self);
    WString prefix = ReadStr(value, e->PrefixLink, e->Prefix);
    WString suffix = ReadStr(value, e->SuffixLink, e->Suffix);
    SendText(e->OnResult, WString::Concat(prefix, suffix));
}
