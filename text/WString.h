// The one text type of the system: UTF-16 with an explicit length and an exclusively owned, terminated
// buffer. Positions of the positional operations count from 1 and clamp at the ends.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>

class WString {
public:
    // The empty string and its destruction are on the delivery path (every Value holds one): inline.
    WString() : chars(inlineChars), length(0), capacity(InlineCapacity) { inlineChars[0] = 0; }
    WString(const WCHAR* text);
    WString(const WCHAR* text, int32_t length);
    WString(const WString& other);
    WString(WString&& other) noexcept;
    ~WString() {
        if (!IsInline())
            delete[] chars;
    }

    WString& operator=(const WString& other);
    WString& operator=(WString&& other) noexcept;

    const WCHAR* CStr() const { return chars; }
    int32_t Length() const { return length; }
    bool IsEmpty() const { return length == 0; }
    // The character at the 0-based index, or 0 outside the text.
    WCHAR CharAt(int32_t index) const { return index >= 0 && index < length ? chars[index] : WCHAR{0}; }

    void Assign(const WCHAR* text);
    // The first count characters of text.
    void Assign(const WCHAR* text, int32_t count);
    void Assign(const WString& other);
    void Append(const WString& other);
    void AppendCStr(const WCHAR* text);
    static WString Concat(const WString& a, const WString& b);
    static WString ConcatCStr(const WString& a, const WCHAR* b);
    static WString ConcatChar(const WString& a, WCHAR c);

    bool Equals(const WString& other) const;
    void ToLower();

    void Delete(int32_t pos, int32_t count);
    WString Copy(int32_t pos, int32_t count) const;
    void Insert(int32_t after, const WString& other);
    int32_t Pos(const WString& sub, int32_t from) const;
    WString SplitOff(const WString& separator);
    void ReplaceAll(const WString& pattern, const WString& replacement);

    // The text with its terminator in the ANSI code page; the byte count written, 0 if the buffer is too
    // small.
    int ToNarrow(char* buffer, int size) const;
    // A new terminated wide buffer (release with delete[]) holding an ANSI text converted.
    static WCHAR* FromNarrow(const char* text);

private:
    // Texts of up to InlineCapacity characters live inside the string itself, so the empty and short texts
    // that every delivered Value carries cost no allocation.
    static constexpr int32_t InlineCapacity = 15;

    void SetText(const WCHAR* text, int32_t count);
    void TakeFrom(WString& other);
    void Reserve(int32_t count);
    bool IsInline() const { return chars == inlineChars; }

    WCHAR* chars;
    int32_t length;
    int32_t capacity; // characters the buffer holds before its terminator
    WCHAR inlineChars[InlineCapacity + 1];
};
