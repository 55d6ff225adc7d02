/*
 * Builds, copies, compares and converts Values, with the kind field deciding which payload counts.
 * The converters report no errors: a kind with no usable payload yields 0, an empty WString or,
 * from ToIndex, -1, and a Real becomes an integer only through TruncateToInt. Kinds are matched
 * exactly, so a Value still carrying ChainFlag lands in the default branches.
 */
#include "runtime/Value.h"

#include "platform/WinBase.h"
#include "platform/crt/WideRuntime.h"

#include <cmath>
#include <string>

void Assign(Value& destination, const Value& source) {
    if (&destination == &source)
        return;
    destination.kind = source.kind;
    destination.integer = source.integer;
    destination.real = source.real;
    destination.text.Assign(source.text);
    destination.object = source.object;
}

void CopyAll(Value& destination, const Value& source) {
    Assign(destination, source);
    destination.next = source.next;
}

Value MakeInt(int32_t n) {
    Value value;
    value.kind = ValueKind::Integer;
    value.integer = n;
    return value;
}

Value MakeText(const WString& text) {
    Value value;
    value.kind = ValueKind::String;
    value.text.Assign(text);
    return value;
}

Value MakeReal(float x) {
    Value value;
    value.kind = ValueKind::Real;
    value.real = x;
    return value;
}

int32_t TruncateToInt(double x) {
    // The checks come before the cast because casting NaN or an out-of-range double to int32_t is
    // undefined. Both limits are exact in a double, so the comparisons are too.
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return INT32_MAX;
    if (x <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(x);
}

int32_t TruncateToInt(float x) {
    return TruncateToInt(static_cast<double>(x));
}

int32_t ToInt(const Value& value) {
    switch (value.kind) {
    case ValueKind::Integer:
        return value.integer;
    case ValueKind::String:
        return StrToInt(value.text);
    case ValueKind::Real:
        return TruncateToInt(value.real);
    default:
        return 0;
    }
}

float ToReal(const Value& value) {
    switch (value.kind) {
    case ValueKind::Integer:
        return static_cast<float>(value.integer);
    case ValueKind::String:
        return StrToReal(value.text);
    case ValueKind::Real:
        return value.real;
    default:
        return 0.0f;
    }
}

WString ToStr(const Value& value) {
    switch (value.kind) {
    case ValueKind::Integer:
        return IntToStr(value.integer);
    case ValueKind::String:
        return value.text;
    case ValueKind::Real:
        return RealToStr(value.real);
    default:
        return WString();
    }
}

// Differs from ToInt where there is no number to give: None, Object and empty text yield -1, since
// 0 is itself a usable index.
int32_t ToIndex(const Value& value) {
    switch (value.kind) {
    case ValueKind::Integer:
        return value.integer;
    case ValueKind::Real:
        return TruncateToInt(value.real);
    case ValueKind::String:
        return value.text.IsEmpty() ? -1 : StrToInt(value.text);
    default:
        return -1;
    }
}

// Only an Integer 0 is false; None, a Real 0.0 and the text "0" all count as true.
bool IsTrue(const Value& value) {
    return !(value.kind == ValueKind::Integer && value.integer == 0);
}

// Nothing is converted before comparing, so Integer 1 and Real 1.0 are unequal.
bool ValuesEqual(const Value& a, const Value& b) {
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case ValueKind::None:
        return true;
    case ValueKind::Integer:
        return a.integer == b.integer;
    case ValueKind::String:
        return a.text.Equals(b.text);
    case ValueKind::Real:
        return a.real == b.real;
    default:
        return false;
    }
}

WString IntToStr(int32_t n) {
    WCHAR buffer[16];
    _itow(n, buffer, 10);
    return WString(buffer);
}

int32_t StrToInt(const WString& text) {
    return _wtol(text.CStr());
}

// The whole text is converted, however long; the device runtime's atof then reads the number at its
// start (digits only: "0x20" and "inf" read as 0).
float StrToReal(const WString& text) {
    char small[64];
    int n = text.ToNarrow(small, sizeof small);
    if (n > 0)
        return static_cast<float>(crt::atof(small));
    // No count from the fixed buffer means the text was empty or did not fit, so the length is
    // asked for and the conversion repeated on the heap.
    int needed = text.ToNarrow(nullptr, 0);
    if (needed <= 0)
        return 0.0f;
    std::string bytes(static_cast<size_t>(needed), '\0');
    text.ToNarrow(bytes.data(), needed);
    return static_cast<float>(crt::atof(bytes.c_str()));
}

WString RealToStr(float x) {
    // "%f" of a float widened to double needs at most 47 characters; NaN and infinity are shorter.
    WCHAR buffer[64];
    // i starts at the last character. Zeros are cut back to the one after the point, which stays:
    // 2.5 goes from "2.500000" to "2.5", and 3 from "3.000000" to "3.0".
    int i = swprintf(buffer, u"%f", static_cast<double>(x)) - 1;
    while (i > 0 && buffer[i] == u'0' && buffer[i - 1] != u'.') {
        buffer[i] = 0;
        --i;
    }
    return WString(buffer);
}
