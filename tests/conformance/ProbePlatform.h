// What the probe needs from the window system, so that one source builds against both the platform's own
// headers (the reference binary, run under the reference implementation) and our layer.
#pragma once

#ifdef _WIN32
#define __USE_MINGW_ANSI_STDIO 1
#include <windows.h>

#include <commctrl.h>
#include <cstdlib>
#include <cwchar>

// WCHAR is wchar_t on the platform.
#define W(s) L##s

// The runtime's swprintf without a size argument, as the device's runtime has it.
inline int ProbeFormat(WCHAR* buffer, const WCHAR* format, double value) {
    return _swprintf(buffer, format, value);
}
#else
#include "platform/windows.h"

// WCHAR is char16_t in our layer.
#define W(s) u##s

inline int ProbeFormat(WCHAR* buffer, const WCHAR* format, double value) {
    return swprintf(buffer, format, value);
}
#endif
