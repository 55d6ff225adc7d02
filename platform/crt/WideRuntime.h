// The runtime library's functions over the device's 16-bit wide characters. The host's own wide functions
// work on 32-bit wchar_t, so these overloads take WCHAR and behave as the device's runtime does.
#pragma once

#include "platform/WinTypes.h"

#include <cstdio>
#include <cstdlib>

size_t wcslen(const WCHAR* text);
int wcscmp(const WCHAR* a, const WCHAR* b);
int wcsncmp(const WCHAR* a, const WCHAR* b, size_t count);
int _wcsicmp(const WCHAR* a, const WCHAR* b);
WCHAR* wcscpy(WCHAR* destination, const WCHAR* source);
WCHAR* wcsncpy(WCHAR* destination, const WCHAR* source, size_t count);
WCHAR* wcscat(WCHAR* destination, const WCHAR* source);
const WCHAR* wcschr(const WCHAR* text, WCHAR c);
WCHAR* wcschr(WCHAR* text, WCHAR c);
const WCHAR* wcsrchr(const WCHAR* text, WCHAR c);
WCHAR* wcsrchr(WCHAR* text, WCHAR c);
const WCHAR* wcsstr(const WCHAR* text, const WCHAR* sub);
WCHAR* wcsstr(WCHAR* text, const WCHAR* sub);

// Lower- and upper-casing cover ASCII, Latin-1, Greek and Cyrillic (the device's Russian texts).
WCHAR towlower(WCHAR c);
WCHAR towupper(WCHAR c);
WCHAR* _wcslwr(WCHAR* text);
WCHAR* _wcsupr(WCHAR* text);

// Leading white space, an optional sign, decimal digits up to the first other character; 0 without digits.
// A value beyond the 32-bit range saturates, as the device's runtime does.
LONG _wtol(const WCHAR* text);
int _wtoi(const WCHAR* text);
WCHAR* _itow(int value, WCHAR* buffer, int radix);
WCHAR* _ltow(LONG value, WCHAR* buffer, int radix);

// Reals read as the device's runtime reads them: white space, a sign, decimal digits with a point and an
// exponent after "e" or "d" ("1d2" is 100); hexadecimal, "inf" and "nan" are no numbers, so they read as 0.
// The host's C library has functions of these names, and its C++ library takes their addresses, so the
// device's forms live in a namespace of their own.
namespace crt {
double atof(const char* text);
double wcstod(const WCHAR* text, WCHAR** end);
} // namespace crt

// The device's swprintf has no size argument: the caller's buffer must hold the result.
// Supports %d %i %u %x %X %ld %f %e %g %c %s (a WCHAR text) %S (a char text) and %%, with flags, width
// and precision. %f rounds halfway values away from zero and writes infinity and NaN in the device's form.
int swprintf(WCHAR* buffer, const WCHAR* format, ...);

FILE* _wfopen(const WCHAR* fileName, const WCHAR* mode);
// Writes the text in the ANSI code page.
int fputws(const WCHAR* text, FILE* file);
