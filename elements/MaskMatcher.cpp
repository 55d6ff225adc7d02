/*
 * Continues the text on one of two links, settling empty texts without calling MaskMatch.
 */
#include "elements/MaskMatcher.h"

#include "elements/MaskMatch.h"

void MaskMatcher::Match(void* self, Value* value, uint16_t) {
    auto* e = static_cast<MaskMatcher*>(self);
    WString text = ReadStr(value, e->TextLink, WString());
    // An empty text matches only an empty Mask; even "*" leads to OnNoMatch.
    if (text.IsEmpty()) {
        ChainText(value, e->Mask.IsEmpty() ? e->OnMatch : e->OnNoMatch, text);
        return;
    }
    if (e->CaseSensitive == 0)
        text.ToLower();
    ChainText(value, MaskMatch(text, e->Mask) ? e->OnMatch : e->OnNoMatch, text);
}
