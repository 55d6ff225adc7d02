// Wildcard matching of a text against a mask.
#pragma once

#include "text/WString.h"

// '?' matches any one character, '#' one decimal digit, '*' a run of characters, anything else itself
// (case-sensitive). The text must not end while the mask still holds a star, so a final star takes at
// least one character: "*" matches every non-empty text and "abc*" does not match "abc".
bool MaskMatch(const WString& text, const WString& mask);
