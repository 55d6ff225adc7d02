/*
 * Keeps a zero-terminated text either in the object's inline array or in a heap buffer it owns,
 * with chars pointing at the one in use. SetText replaces the text, and Reserve grows the buffer
 * while keeping it; a heap buffer has room for capacity characters plus the terminator. Character
 * positions in searching, copying and deleting are 1-based, and Pos returns 0 for no match, which
 * SplitOff and ReplaceAll rely on.
 */
#include "text/WString.h"

#include "platform/WinBase.h"
#include "platform/crt/WideRuntime.h"

#include <algorithm>
#include <cstring>

static int32_t LengthOf(const WCHAR* text) {
    return text == nullptr ? 0 : static_cast<int32_t>(wcslen(text));
}

WString::WString(const WCHAR* text) : WString() {
    SetText(text, LengthOf(text));
}

WString::WString(const WCHAR* text, int32_t count) : WString() {
    SetText(text, count);
}

WString::WString(const WString& other) : WString() {
    SetText(other.chars, other.length);
}

WString::WString(WString&& other) noexcept : WString() {
    TakeFrom(other);
}

WString& WString::operator=(const WString& other) {
    Assign(other);
    return *this;
}

WString& WString::operator=(WString&& other) noexcept {
    // Taking from itself would leave the string empty.
    if (this != &other)
        TakeFrom(other);
    return *this;
}

// Takes over the other's heap buffer, or copies its inline text; the other is left empty.
void WString::TakeFrom(WString& other) {
    if (other.IsInline()) {
        // Inline characters live inside the other object, so their address cannot be taken over.
        SetText(other.chars, other.length);
    } else {
        if (!IsInline())
            delete[] chars;
        chars = other.chars;
        length = other.length;
        capacity = other.capacity;
    }
    // Without this reset both strings would own the same heap buffer.
    other.chars = other.inlineChars;
    other.length = 0;
    other.capacity = InlineCapacity;
    other.inlineChars[0] = 0;
}

// Makes room for count characters and a terminator, keeping the text; a string never shrinks its buffer.
void WString::Reserve(int32_t count) {
    if (count <= capacity)
        return;
    auto* bigger = new WCHAR[static_cast<size_t>(count) + 1];
    std::copy(chars, chars + length + 1, bigger);
    if (!IsInline())
        delete[] chars;
    chars = bigger;
    capacity = count;
}

void WString::SetText(const WCHAR* text, int32_t count) {
    if (text == nullptr || count < 0)
        count = 0;
    if (count > capacity) {
        // The old text is not kept, so its buffer goes first. A part of this same string never
        // gets here, as its count fits the capacity.
        if (!IsInline())
            delete[] chars;
        chars = new WCHAR[static_cast<size_t>(count) + 1];
        capacity = count;
    }
    // The text may lie inside this buffer (a copy of a part of itself), so it is moved, not copied.
    if (count > 0)
        std::memmove(chars, text, static_cast<size_t>(count) * sizeof(WCHAR));
    chars[count] = 0;
    length = count;
}

void WString::Assign(const WCHAR* text) {
    SetText(text, LengthOf(text));
}

void WString::Assign(const WCHAR* text, int32_t count) {
    SetText(text, count);
}

void WString::Assign(const WString& other) {
    if (this != &other)
        SetText(other.chars, other.length);
}

void WString::Append(const WString& other) {
    int32_t otherLength = other.length;
    Reserve(length + otherLength);
    // other may be this string: its characters are read only after the buffer is final.
    std::memmove(chars + length, other.chars, static_cast<size_t>(otherLength) * sizeof(WCHAR));
    length += otherLength;
    chars[length] = 0;
}

void WString::AppendCStr(const WCHAR* text) {
    // The temporary copy keeps the characters valid when text points into this string, whose
    // buffer Append may replace.
    Append(WString(text));
}

WString WString::Concat(const WString& a, const WString& b) {
    WString result;
    result.Reserve(a.length + b.length);
    result.Assign(a);
    result.Append(b);
    return result;
}

WString WString::ConcatCStr(const WString& a, const WCHAR* b) {
    return Concat(a, WString(b));
}

WString WString::ConcatChar(const WString& a, WCHAR c) {
    WCHAR text[2] = {c, 0};
    return Concat(a, WString(text, c == 0 ? 0 : 1));
}

bool WString::Equals(const WString& other) const {
    return wcscmp(chars, other.chars) == 0;
}

void WString::ToLower() {
    _wcslwr(chars);
}

void WString::Delete(int32_t pos, int32_t count) {
    if (pos < 1 || pos > length)
        return;
    // A count below 1 removes one character, whereas Copy takes 0 as nothing and a negative count
    // as one.
    if (count < 1)
        count = 1;
    if (count > length - pos + 1)
        count = length - pos + 1;
    // The terminator moves with the tail. For "hello", pos 2 and count 3, two characters move from
    // offset 4 to 1, giving "ho".
    std::memmove(chars + pos - 1, chars + pos - 1 + count,
                 static_cast<size_t>(length - (pos - 1 + count) + 1) * sizeof(WCHAR));
    length -= count;
}

WString WString::Copy(int32_t pos, int32_t count) const {
    if (pos < 1 || pos > length || count == 0)
        return WString();
    if (count < 0)
        count = 1;
    if (count > length - pos + 1)
        count = length - pos + 1;
    return WString(chars + pos - 1, count);
}

void WString::Insert(int32_t after, const WString& other) {
    if (&other == this) {
        // Shifting the tail would overwrite characters still to be inserted, so a copy is used.
        Insert(after, WString(other));
        return;
    }
    after = std::clamp(after, 0, length);
    int32_t otherLength = other.length;
    Reserve(length + otherLength);
    // Inserting "bc" after 1 in "ad" moves "d" and the terminator to offset 3, then fills offsets
    // 1 and 2.
    std::memmove(chars + after + otherLength, chars + after,
                 static_cast<size_t>(length - after + 1) * sizeof(WCHAR));
    std::copy(other.chars, other.chars + otherLength, chars + after);
    length += otherLength;
}

int32_t WString::Pos(const WString& sub, int32_t from) const {
    if (from > length)
        return 0;
    if (from < 1)
        from = 1;
    // The search starts at from, but the result counts from the start of the string: "c" in
    // "abcabc" from 4 gives 6.
    const WCHAR* found = wcsstr(chars + from - 1, sub.chars);
    return found == nullptr ? 0 : static_cast<int32_t>(found - chars) + 1;
}

WString WString::SplitOff(const WString& separator) {
    int32_t p = Pos(separator, 1);
    // With no separator found, the whole text is returned and this string keeps it as well.
    if (p == 0)
        return WString(*this);
    // For "a,b" split at ",", p is 2: the head is "a", and deleting two characters leaves "b".
    WString head = Copy(1, p - 1);
    Delete(1, p);
    return head;
}

void WString::ReplaceAll(const WString& pattern, const WString& replacement) {
    if (&pattern == this || &replacement == this) {
        // The loop changes this string, so an argument that is this string is copied first.
        ReplaceAll(WString(pattern), WString(replacement));
        return;
    }
    int32_t p = Pos(pattern, 1);
    while (p > 0) {
        Delete(p, pattern.length);
        Insert(p - 1, replacement);
        // Resuming past the inserted text keeps it from being matched again: replacing "a" by "aa"
        // in "aa" ends with "aaaa".
        p = Pos(pattern, p + replacement.length);
    }
}

int WString::ToNarrow(char* buffer, int size) const {
    // The length -1 converts the terminator too, and the result counts it. A size of 0 asks for
    // the size needed; a result of 0 means failure.
    return WideCharToMultiByte(CP_ACP, 0, chars, -1, buffer, size, nullptr, nullptr);
}

WCHAR* WString::FromNarrow(const char* text) {
    // The first call only measures, terminator included. The caller owns the returned array and
    // releases it with delete[].
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (n <= 0)
        n = 1;
    auto* wide = new WCHAR[static_cast<size_t>(n) + 1];
    if (MultiByteToWideChar(CP_ACP, 0, text, -1, wide, n) <= 0)
        wide[0] = 0;
    wide[n] = 0;
    return wide;
}
