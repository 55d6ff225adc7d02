// The C runtime: wide strings, number conversions and files over 16-bit characters, code pages and UTF-8.
#include "platform/crt/WideRuntime.h"

#include "platform/Diagnostics.h"
#include "platform/WinBase.h"
#include "platform/crt/RealText.h"
#include "platform/kernel/HostPath.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

// Counts 16-bit units up to the terminator, so a character stored as a surrogate pair counts as
// two.
size_t wcslen(const WCHAR* text) {
    const WCHAR* end = text;
    while (*end != 0)
        ++end;
    return static_cast<size_t>(end - text);
}

int wcscmp(const WCHAR* a, const WCHAR* b) {
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    // Both units are unsigned, so the order is by code unit; when one text is the start of the
    // other, the shorter sorts first because its terminator is 0.
    return static_cast<int>(*a) - static_cast<int>(*b);
}

int wcsncmp(const WCHAR* a, const WCHAR* b, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // The zero test stops at a common end; if only one text ends here, the units already
        // differ. A count of 0 compares nothing and gives 0.
        if (a[i] != b[i] || a[i] == 0)
            return static_cast<int>(a[i]) - static_cast<int>(b[i]);
    }
    return 0;
}

int _wcsicmp(const WCHAR* a, const WCHAR* b) {
    while (*a != 0 && towlower(*a) == towlower(*b)) {
        ++a;
        ++b;
    }
    // The order is that of the lower-case forms: "_" (0x5F) sorts before "A", which counts as "a"
    // (0x61).
    return static_cast<int>(towlower(*a)) - static_cast<int>(towlower(*b));
}

WCHAR* wcscpy(WCHAR* destination, const WCHAR* source) {
    WCHAR* out = destination;
    while ((*out++ = *source++) != 0) {
    }
    return destination;
}

WCHAR* wcsncpy(WCHAR* destination, const WCHAR* source, size_t count) {
    size_t i = 0;
    for (; i < count && source[i] != 0; ++i)
        destination[i] = source[i];
    // The rest of the field is filled with zeros. A source of count units or more leaves no room
    // for one, so the result then has no terminator.
    for (; i < count; ++i)
        destination[i] = 0;
    return destination;
}

WCHAR* wcscat(WCHAR* destination, const WCHAR* source) {
    wcscpy(destination + wcslen(destination), source);
    return destination;
}

const WCHAR* wcschr(const WCHAR* text, WCHAR c) {
    for (;; ++text) {
        // The match is tested before the end, so searching for 0 finds the terminator instead of
        // giving null.
        if (*text == c)
            return text;
        if (*text == 0)
            return nullptr;
    }
}

WCHAR* wcschr(WCHAR* text, WCHAR c) {
    return const_cast<WCHAR*>(wcschr(static_cast<const WCHAR*>(text), c));
}

const WCHAR* wcsrchr(const WCHAR* text, WCHAR c) {
    const WCHAR* found = nullptr;
    for (;; ++text) {
        // Each match overwrites the one before; the scan runs to the end, and a search for 0 gives
        // the terminator.
        if (*text == c)
            found = text;
        if (*text == 0)
            return found;
    }
}

WCHAR* wcsrchr(WCHAR* text, WCHAR c) {
    return const_cast<WCHAR*>(wcsrchr(static_cast<const WCHAR*>(text), c));
}

const WCHAR* wcsstr(const WCHAR* text, const WCHAR* sub) {
    WCHAR first = *sub;
    // An empty text is found at the start. From here on first is not 0, so a match of it is never
    // the terminator and text + 1 can be read.
    if (first == 0)
        return text;
    for (;; ++text) {
        // Most positions do not even start the text sought: they are passed over in a loop of their own.
        while (*text != first) {
            if (*text == 0)
                return nullptr;
            ++text;
        }
        const WCHAR* t = text + 1;
        const WCHAR* s = sub + 1;
        // If text ends first, its 0 differs from *s and the comparison stops there. After a
        // mismatch the search resumes one unit on, so "aab" is found in "aaab".
        while (*s != 0 && *t == *s) {
            ++t;
            ++s;
        }
        if (*s == 0)
            return text;
    }
}

WCHAR* wcsstr(WCHAR* text, const WCHAR* sub) {
    return const_cast<WCHAR*>(wcsstr(static_cast<const WCHAR*>(text), sub));
}

WCHAR towlower(WCHAR c) {
    if (c >= u'A' && c <= u'Z')
        return static_cast<WCHAR>(c + 32);
    if (c < 0xC0)
        return c;
    // Capitals lie 32 below their small letters in these blocks. 0xD7 is the multiplication sign
    // and 0x3A2 is no letter, so both stay as they are.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
        return static_cast<WCHAR>(c + 32);
    // This Cyrillic row lies 80 below its small letters: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<WCHAR>(c + 80);
    return c;
}

WCHAR towupper(WCHAR c) {
    if (c >= u'a' && c <= u'z')
        return static_cast<WCHAR>(c - 32);
    if (c < 0xE0)
        return c;
    // 0xF7 is the division sign, and the final sigma 0x3C2 has no capital 32 below it. 0xFF stays
    // too, since its capital lies outside Latin-1.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
        return static_cast<WCHAR>(c - 32);
    if (c >= 0x450 && c <= 0x45F)
        return static_cast<WCHAR>(c - 80);
    return c;
}

WCHAR* _wcslwr(WCHAR* text) {
    for (WCHAR* c = text; *c != 0; ++c)
        *c = towlower(*c);
    return text;
}

WCHAR* _wcsupr(WCHAR* text) {
    for (WCHAR* c = text; *c != 0; ++c)
        *c = towupper(*c);
    return text;
}

static bool IsWideSpace(WCHAR c) {
    return c == u' ' || (c >= 9 && c <= 13);
}

LONG _wtol(const WCHAR* text) {
    while (IsWideSpace(*text))
        ++text;
    bool negative = false;
    if (*text == u'-' || *text == u'+') {
        negative = *text == u'-';
        ++text;
    }
    int64_t n = 0;
    for (; *text >= u'0' && *text <= u'9'; ++text) {
        n = n * 10 + (*text - u'0');
        if (n > int64_t{INT32_MAX} + 1)
            n = int64_t{INT32_MAX} + 1; // saturate below; keeps the loop free of overflow
    }
    // n is at most 2147483648 here: with a minus that is exactly INT32_MIN, without one it is cut
    // to 2147483647.
    if (negative)
        return n > int64_t{INT32_MAX} ? INT32_MIN : static_cast<LONG>(-n);
    return n > INT32_MAX ? INT32_MAX : static_cast<LONG>(n);
}

int _wtoi(const WCHAR* text) {
    return _wtol(text);
}

// The buffer must hold the longest result: 33 units in radix 2 (32 digits and the terminator), 12
// in radix 10. A radix outside 2 to 36 gives an empty text.
WCHAR* _ltow(LONG value, WCHAR* buffer, int radix) {
    if (radix < 2 || radix > 36) {
        buffer[0] = 0;
        return buffer;
    }
    // Only radix 10 has a sign; other radixes show the 32-bit pattern, as the device's runtime does.
    bool negative = radix == 10 && value < 0;
    // Negating as unsigned also works for INT32_MIN, whose positive value no LONG holds.
    uint32_t n = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    WCHAR digits[34];
    int count = 0;
    // The body runs at least once, so 0 gives "0". Digits come out lowest first and are copied
    // back in reverse below; -255 in radix 16 gives "ffffff01".
    do {
        uint32_t d = n % static_cast<uint32_t>(radix);
        digits[count++] = static_cast<WCHAR>(d < 10 ? u'0' + d : u'a' + (d - 10));
        n /= static_cast<uint32_t>(radix);
    } while (n != 0);
    WCHAR* out = buffer;
    if (negative)
        *out++ = u'-';
    while (count > 0)
        *out++ = digits[--count];
    *out = 0;
    return buffer;
}

WCHAR* _itow(int value, WCHAR* buffer, int radix) {
    return _ltow(value, buffer, radix);
}

// Formats one conversion through the host's snprintf and appends it, widened, to out.
template <typename T>
static void AppendFormatted(std::u16string& out, const std::string& spec, T value) {
    // T must be the type the conversion in spec expects. snprintf returns the full length even
    // when it cuts the text, so the loop also stops at the 511 characters that fit.
    char narrow[512];
    int n = std::snprintf(narrow, sizeof narrow, spec.c_str(), value);
    if (n < 0)
        return;
    for (int i = 0; i < n && i < static_cast<int>(sizeof narrow) - 1; ++i)
        out.push_back(static_cast<unsigned char>(narrow[i]));
}

// Pads with spaces up to width, counted in 16-bit units; a longer text is kept whole.
static void AppendPadded(std::u16string& out, const std::u16string& text, int width, bool left) {
    int pad = width - static_cast<int>(text.size());
    if (!left)
        out.append(pad > 0 ? static_cast<size_t>(pad) : 0, u' ');
    out += text;
    if (left)
        out.append(pad > 0 ? static_cast<size_t>(pad) : 0, u' ');
}

namespace crt {

double atof(const char* text) {
    return ReadReal(text, nullptr);
}

double wcstod(const WCHAR* text, WCHAR** end) {
    // Where no number is found, ReadReal sets stop to the text itself, so the caller can tell that
    // from a real 0.
    const WCHAR* stop = text;
    double value = ReadReal(text, &stop);
    if (end != nullptr)
        *end = const_cast<WCHAR*>(stop);
    return value;
}

} // namespace crt

int swprintf(WCHAR* buffer, const WCHAR* format, ...) {
    va_list args;
    va_start(args, format);
    // The result is built here and copied to buffer only at the end, so buffer may also be one of
    // the texts to insert.
    std::u16string out;
    for (const WCHAR* f = format; *f != 0; ++f) {
        if (*f != u'%') {
            out.push_back(*f);
            continue;
        }
        ++f;
        std::string flags;
        bool left = false;
        // Zeros before the width are taken as flags: "%05d" gives the flag "0" and the width 5.
        while (*f == u'-' || *f == u'+' || *f == u' ' || *f == u'#' || *f == u'0') {
            left = left || *f == u'-';
            flags.push_back(static_cast<char>(*f++));
        }
        // spec collects the conversion for the host's snprintf, while width and precision are also
        // kept as numbers for the cases that format without it.
        std::string spec = "%" + flags;
        int width = 0;
        while (*f >= u'0' && *f <= u'9') {
            width = width * 10 + (*f - u'0');
            spec.push_back(static_cast<char>(*f++));
        }
        int precision = -1;
        if (*f == u'.') {
            spec.push_back(static_cast<char>(*f++));
            // A point without digits means precision 0, while -1 means that none was given.
            precision = 0;
            while (*f >= u'0' && *f <= u'9') {
                precision = precision * 10 + (*f - u'0');
                spec.push_back(static_cast<char>(*f++));
            }
        }
        // A LONG is 32 bits on the device, so %ld reads the same int as %d.
        while (*f == u'l' || *f == u'h')
            ++f;
        // A format that ends inside a conversion stops here; going on would step f past the
        // terminator.
        if (*f == 0)
            break;
        switch (*f) {
        case u'd':
        case u'i':
            AppendFormatted(out, spec + "d", va_arg(args, int));
            break;
        case u'u':
        case u'x':
        case u'X':
        case u'o':
            AppendFormatted(out, spec + static_cast<char>(*f), va_arg(args, unsigned int));
            break;
        case u'f': {
            // A host printf commonly rounds an exact half to even, giving 0.12 for 0.125 with
            // "%.2f"; this gives 0.13.
            std::string text = FormatFixed(flags, width, precision, va_arg(args, double));
            out.append(text.begin(), text.end());
            break;
        }
        case u'e':
        case u'E':
        case u'g':
        case u'G':
            AppendFormatted(out, spec + static_cast<char>(*f), va_arg(args, double));
            break;
        case u'c':
            AppendPadded(out, std::u16string(1, static_cast<WCHAR>(va_arg(args, int))), width, left);
            break;
        case u's': {
            const WCHAR* text = va_arg(args, const WCHAR*);
            // The whole text is copied before the precision cuts it, so it must be terminated even
            // when a precision is given.
            std::u16string s = text != nullptr ? std::u16string(text) : std::u16string(u"(null)");
            if (precision >= 0 && static_cast<size_t>(precision) < s.size())
                s.resize(static_cast<size_t>(precision));
            AppendPadded(out, s, width, left);
            break;
        }
        case u'S': {
            const char* text = va_arg(args, const char*);
            std::u16string s;
            for (const char* c = text != nullptr ? text : "(null)"; *c != 0; ++c)
                s.push_back(static_cast<unsigned char>(*c));
            AppendPadded(out, s, width, left);
            break;
        }
        default:
            out.push_back(*f); // "%%" and unknown conversions give the character itself
            break;
        }
    }
    va_end(args);
    std::copy(out.begin(), out.end(), buffer);
    buffer[out.size()] = 0;
    return static_cast<int>(out.size());
}

FILE* _wfopen(const WCHAR* fileName, const WCHAR* mode) {
    if (fileName == nullptr || mode == nullptr)
        return nullptr;
    // The device's text mode differs from binary only in line ends; LF is kept as it is here, and both
    // line ends load back, so "t" is dropped.
    std::string narrowMode;
    for (const WCHAR* m = mode; *m != 0; ++m) {
        if (*m != u't')
            narrowMode.push_back(static_cast<char>(*m));
    }
    std::string path = HostPath(fileName);
    FILE* file = std::fopen(path.c_str(), narrowMode.c_str());
    // Only a file opened purely for reading is logged.
    if (file != nullptr && narrowMode.find_first_of("wa+") == std::string::npos)
        Diagnostics::Debug("read " + path);
    return file;
}

int fputws(const WCHAR* text, FILE* file) {
    // The first call only measures; with -1 as length the count includes the terminator, which is
    // not written to the file. An empty text therefore writes nothing and succeeds.
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return -1;
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, bytes.data(), n, nullptr, nullptr);
    size_t length = static_cast<size_t>(n) - 1;
    return std::fwrite(bytes.data(), 1, length, file) == length ? 0 : -1;
}
