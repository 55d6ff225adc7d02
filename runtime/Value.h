// The record carried along links, and the copying and conversions between its kinds.
#pragma once

#include "text/WString.h"

#include <cstdint>

struct Link;
class Stream;

namespace ValueKind {
constexpr uint8_t None = 0;
constexpr uint8_t Integer = 1;
constexpr uint8_t String = 2;
constexpr uint8_t Real = 3;         // a 32-bit float
constexpr uint8_t Object = 10;      // a Stream the Value refers to but does not own
constexpr uint8_t ChainFlag = 0x80; // set by a method on its own Value: continue at `next`
} // namespace ValueKind

struct Value {
    uint8_t kind = ValueKind::None;
    int32_t integer = 0;
    WString text;
    float real = 0.0f;
    Link* next = nullptr;
    // The Stream of an Object value. On the device `integer` held the pointer; here pointers are wider.
    Stream* object = nullptr;

    Value() = default;
    Value(Value&&) = default;
    Value& operator=(Value&&) = default;
    // Values are copied only through Assign and CopyAll, which say whether `next` goes along.
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;
};

// Copies kind, integer, real, text and object; not next.
void Assign(Value& destination, const Value& source);
// Copies every field, next included.
void CopyAll(Value& destination, const Value& source);
Value MakeInt(int32_t n);
Value MakeText(const WString& text);
Value MakeReal(float x);

int32_t ToInt(const Value& value);
float ToReal(const Value& value);
WString ToStr(const Value& value);
int32_t ToIndex(const Value& value);
bool IsTrue(const Value& value);
bool ValuesEqual(const Value& a, const Value& b);

WString IntToStr(int32_t n);
int32_t StrToInt(const WString& text);
float StrToReal(const WString& text);
WString RealToStr(float x);
// A float truncated toward zero; NaN gives 0 and values beyond the 32-bit range saturate.
int32_t TruncateToInt(float x);
int32_t TruncateToInt(double x);
