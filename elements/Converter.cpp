/*
 * Reads one input through InputLink in the kind the entry needs, converts it and hands the result
 * to OnResult. Binary and hexadecimal are worked out here digit by digit, while decimal and real
 * conversions go to shared helpers. The two digit parsers stop at the first character that is no
 * digit, so a text that starts with none gives 0. The entries only read the element's fields and
 * keep nothing between calls.
 */
#include "elements/Converter.h"

#include "text/MemoryStream.h"

#include <string>

namespace {

Converter* Self(void* self) {
    return static_cast<Converter*>(self);
}

// The text in the ANSI code page, without its terminator.
std::string Narrow(const WString& text) {
    int size = text.ToNarrow(nullptr, 0);
    // The size counts the terminator, so 1 means an empty text and anything less means there is
    // nothing to convert.
    if (size <= 1)
        return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    int written = text.ToNarrow(bytes.data(), size);
    // Drops the terminator that was written along with the text; a conversion that wrote nothing
    // leaves an empty string.
    bytes.resize(written > 0 ? static_cast<size_t>(written - 1) : 0);
    return bytes;
}

// Leading binary digits; 32 fill all bits and further ones shift the high ones out.
int32_t ParseBin(const WString& text) {
    uint32_t n = 0;
    for (int32_t i = 0; i < text.Length(); ++i) {
        WCHAR c = text.CharAt(i);
        if (c != u'0' && c != u'1')
            break;
        // "101" goes through 1, 2 and 5; "12" stops at the 2 and gives 1.
        n = n * 2 + (c == u'1' ? 1 : 0);
    }
    return static_cast<int32_t>(n);
}

// Binary digits of n >= 0 ("0" for 0); the empty text for a negative n.
WString FormatBin(int32_t n) {
    if (n == 0)
        return WString(u"0");
    WString digits;
    while (n > 0) {
        // Remainders come lowest digit first, so each goes in front: 6 builds "0", "10", "110". A
        // negative n never enters the loop.
        digits.Insert(0, WString(n % 2 == 1 ? u"1" : u"0"));
        n /= 2;
    }
    return digits;
}

} // namespace

int32_t ParseHex(const WString& text) {
    WString lower = text;
    lower.ToLower();
    std::string bytes = Narrow(lower);
    // Unsigned arithmetic: digits past the eighth shift the high ones out instead of overflowing.
    uint32_t n = 0;
    // The bytes can outnumber the characters in a multi-byte code page, so both lengths bound the
    // loop.
    for (size_t i = 0; i < bytes.size() && i < static_cast<size_t>(text.Length()); ++i) {
        char c = bytes[i];
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else
            break;
        // "1F" gives 1, then 1 * 16 + 15 = 31; "0x1F" gives 0, because the x ends the digits.
        n = n * 16 + digit;
    }
    return static_cast<int32_t>(n);
}

WString FormatHex(uint32_t n, int32_t width) {
    constexpr int32_t places = 8;
    WCHAR digits[places];
    int32_t first = places;
    // Fills the buffer from its right end, so first is always the index of the leading digit. Zero
    // writes nothing here and gets its digits from the padding alone.
    while (n != 0) {
        digits[--first] = u"0123456789abcdef"[n & 15];
        n >>= 4;
    }
    // With n = 255 and width 4, "ff" becomes "00ff". The test on first stops a width above 8 from
    // running off the front of the buffer.
    while (places - first < width && first > 0)
        digits[--first] = u'0';
    return WString(digits + first, places - first);
}

void Converter::IntToText(void* self, Value* value, uint16_t) {
    Converter* e = Self(self);
    ChainText(value, e->OnResult, IntToStr(ReadInt(value, e->InputLink, 0)));
}

void Converter::TextToInt(void* self, Value* value, uint16_t) {
    Converter* e = Self(self);
    ChainInt(value, e->OnResult, StrToInt(ReadStr(value, e->InputLink, WString())));
}

void Converter::RealToInt(void* self, Value* value, uint16_t) {
    Converter* e = Self(self);
    ChainInt(value, e->OnResult, TruncateToInt(ReadReal(value, e->InputLink, 0.0f)));
}

void Converter::FirstCharCode(void* self, Value* value, uint16_t) {
    Converter* e = Self(self);
    ChainInt(value, e->OnResult, ReadStr(value, e->InputLink, WString()).CharAt(0));
}

void Converter::CodeToChar(void* self, Value* value, uint16_t) {
    Converter* e = Self(self);
    auto code = static_cast<WCHAR>(static_cast<uint32_t>(ReadInt(value, e->InputLink, 0)) & 0xFFFF);
    // A length of 0 for code 0 keeps a null character out of the text.
    ChainText(value, e->OnResult, WString(&code, code == 0 ? 0 : 1));
}

void Converter::HexToInt(void* self, Value* value, uint16_t) {
    Converter* e = Self(self);
    ChainInt(value, e->OnResult, ParseHex(ReadStr(value, e->InputLink, WString())));
}

void Converter::IntToHex(void* self, Value* value, uint16_t) {
    Converter* e = Self(self);
    auto n = static_cast<uint32_t>(ReadInt(value, e->InputLink, 0));
    ChainText(value, e->OnResult, FormatHex(n, e->Digits));
}

void Converter::BinToInt(void* self, Value* value, uint16_t) {
    Converter* e = Self(self);
    ChainInt(value, e->OnResult, ParseBin(ReadStr(value, e->InputLink, WString())));
}

void Converter::IntToBin(void* self, Value* value, uint16_t) {
    Converter* e = Self(self);
    ChainText(value, e->OnResult, FormatBin(ReadInt(value, e->InputLink, 0)));
}

void Converter::RealToText(void* self, Value* value, uint16_t) {
    Converter* e = Self(self);
    ChainText(value, e->OnResult, RealToStr(ReadReal(value, e->InputLink, 0.0f)));
}

void Converter::TextToReal(void* self, Value* value, uint16_t) {
    Converter* e = Self(self);
    ChainReal(value, e->OnResult, StrToReal(ReadStr(value, e->InputLink, WString())));
}

void Converter::PassObject(void* self, Value* value, uint16_t) {
    Converter* e = Self(self);
    Stream* stream = ReadObject(value, e->InputLink, nullptr);
    // Without an object the chain ends here, and OnResult is not called.
    if (stream != nullptr)
        ChainObject(value, e->OnResult, stream);
}

void Converter::TextToStream(void* self, Value* value, uint16_t) {
    Converter* e = Self(self);
    std::string bytes = Narrow(ReadStr(value, e->InputLink, WString()));
    MemoryStream stream;
    stream.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    // Writing leaves the position behind the last byte, so it is put back for the receiver to read
    // from the start.
    stream.Seek(0);
    // The stream is a local that dies on return, so a receiver must not keep the pointer.
    SendObject(e->OnResult, &stream);
}
