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

inline double ProbeAtof(const char* text) {
    return atof(text);
}

// The cross compiler's library puts a wcstod of its own before the runtime's: the probe asks the runtime.
inline double ProbeWcstod(const WCHAR* text, WCHAR** end) {
    using Wcstod = double(__cdecl*)(const wchar_t*, wchar_t**);
    static auto runtime = reinterpret_cast<Wcstod>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"msvcrt.dll"), "wcstod")));
    return runtime(text, end);
}

// A program that ends at once and writes nothing, with its command line.
#define PROBE_QUIET_PROGRAM L"C:\\windows\\system32\\cmd.exe"
#define PROBE_QUIET_ARGUMENTS L"cmd /c exit"
#else
#include "platform/windows.h"

// WCHAR is char16_t in our layer.
#define W(s) u##s

inline int ProbeFormat(WCHAR* buffer, const WCHAR* format, double value) {
    return swprintf(buffer, format, value);
}

inline double ProbeAtof(const char* text) {
    return crt::atof(text);
}

inline double ProbeWcstod(const WCHAR* text, WCHAR** end) {
    return crt::wcstod(text, end);
}

// The command line reaches the program without its name, as on the device.
#define PROBE_QUIET_PROGRAM u"\\bin\\true"
#define PROBE_QUIET_ARGUMENTS u""
#endif
