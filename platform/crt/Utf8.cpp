#include "platform/crt/Utf8.h"

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD; // a lone surrogate has no UTF-8 form
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out(text.size(), u'\0');
    out.resize(FromUtf8(text, out.data()));
    return out;
}

namespace {

// A lead byte: the length of the sequence it opens and the range its second byte must lie in. The ranges
// leave out the overlong forms, the surrogates and what lies beyond U+10FFFF.
struct Lead {
    size_t length;
    unsigned char low;
    unsigned char high;
};

Lead LeadOf(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF)
        return {2, 0x80, 0xBF};
    if (b == 0xE0)
        return {3, 0xA0, 0xBF};
    if (b == 0xED)
        return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF)
        return {3, 0x80, 0xBF};
    if (b == 0xF0)
        return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3)
        return {4, 0x80, 0xBF};
    if (b == 0xF4)
        return {4, 0x80, 0x8F};
    return {1, 0, 0}; // a byte that opens no sequence
}

bool IsContinuation(char b) {
    return (static_cast<unsigned char>(b) & 0xC0) == 0x80;
}

} // namespace

// A sequence that breaks off gives one U+FFFD for the bytes read of it. A continuation byte outside the
// range its lead allows is still read with the lead (one U+FFFD for the two), and each continuation byte
// after it gives one of its own: so the platform counts them.
size_t FromUtf8(std::string_view text, char16_t* out, bool* invalid) {
    char16_t* start = out;
    bool bad = false;
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            *out++ = b;
            ++i;
            continue;
        }
        Lead lead = LeadOf(b);
        size_t taken = 1;
        bool complete = false;
        if (lead.length > 1 && i + 1 < text.size() && IsContinuation(text[i + 1])) {
            auto second = static_cast<unsigned char>(text[i + 1]);
            taken = 2;
            if (second >= lead.low && second <= lead.high) {
                while (taken < lead.length && i + taken < text.size() && IsContinuation(text[i + taken]))
                    ++taken;
                complete = taken == lead.length;
            }
        }
        if (!complete) {
            *out++ = 0xFFFD;
            bad = true;
            i += taken;
            continue;
        }
        uint32_t c = b & (0x7F >> lead.length);
        for (size_t k = 1; k < lead.length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += taken;
        if (c >= 0x10000) {
            c -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (c >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            *out++ = static_cast<char16_t>(c);
        }
    }
    if (invalid != nullptr)
        *invalid = bad;
    return static_cast<size_t>(out - start);
}
