// The nearest character of a code page for one it does not have, as the platform's conversion picks it
// where the caller does not ask for the default character instead.
#pragma once

#include "platform/WinTypes.h"

// The byte for c in the code page, or 0 where the code page has no near character for it.
char BestFitCharacter(UINT codePage, char16_t c);
