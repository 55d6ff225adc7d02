/*
 * Cuts a run of characters out of a text; an empty text returns before the position and count are
 * read.
 */
#include "elements/CharRemover.h"

void CharRemover::Remove(void* self, Value* value, uint16_t) {
    auto* e = static_cast<CharRemover*>(self);
    WString text = ReadStr(value, e->TextLink, WString());
    if (text.IsEmpty())
        return;
    int32_t pos = ReadInt(value, e->PositionLink, e->Position);
    int32_t count = ReadInt(value, e->CountLink, e->Count);
    text.Delete(pos, count);
    SendText(e->OnResult, text);
}
