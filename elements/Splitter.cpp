#include "elements/Splitter.h"

void Splitter::Split(void* self, Value* value, uint16_t) {
    auto* e = static_cast<Splitter*>(self);
    WString text = ReadStr(value, e->TextLink, WString());
    if (e->Separator.IsEmpty())
        return;
    if (text.Pos(e->Separator, 1) == 0) {
        ChainText(value, e->OnNotFound, text);
        return;
    }
    e->Head = text.SplitOff(e->Separator);
    // Both are sent, head first, so a receiver of the head runs before the rest is taken further apart.
    SendText(e->OnHead, e->Head);
    SendText(e->OnRest, text);
}
