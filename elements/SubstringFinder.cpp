/*
 * Searches a text step by step, with NextPos as the only memory between calls: Find starts from it
 * when continuing, and a 0 left by a failed search sends the next Find back to the start position.
 */
#include "elements/SubstringFinder.h"

void SubstringFinder::Find(void* self, Value* value, uint16_t) {
    auto* e = static_cast<SubstringFinder*>(self);
    WString text = ReadStr(value, e->TextLink, WString());
    WString sub = ReadStr(value, e->SubstringLink, e->Substring);
    if (e->Continue == 0 || e->NextPos == 0)
        e->NextPos = ReadInt(value, e->StartPosLink, e->StartPos);
    if (e->NextPos <= 0)
        e->NextPos = 1;
    e->NextPos = text.IsEmpty() || sub.IsEmpty() ? 0 : text.Pos(sub, e->NextPos);
    // While OnFound is delivered, NextPos is the match itself; a getter read then sees it.
    if (e->FireAlways != 0 || e->NextPos > 0)
        SendInt(e->OnFound, e->NextPos);
    // Skipping the whole match keeps occurrences from overlapping: "aa" in "aaaa" is found at 1,
    // then at 3.
    if (e->NextPos != 0)
        e->NextPos += sub.Length();
}

void SubstringFinder::GetNextPos(void* self, Value* value, uint16_t) {
    auto* e = static_cast<SubstringFinder*>(self);
    value->kind = ValueKind::Integer;
    value->integer = e->NextPos;
}
