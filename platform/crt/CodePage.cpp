// The ANSI code page: the locale's character set unless STARTSHELL_CODEPAGE names another (a number such as
// 1251, or 65001 for UTF-8). Single-byte code pages are converted through a table built once with iconv.
#include "platform/Settings.h"
#include "platform/WinBase.h"
#include "platform/crt/BestFit.h"
#include "platform/crt/Utf8.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct KnownCodePage {
    UINT number;
    const char* name;
};

// iconv's names for the code pages a device may use; any other number is tried as "CP<number>".
constexpr KnownCodePage KnownCodePages[] = {
    {65001, "UTF-8"},          {1250, "CP1250"},  {1251, "CP1251"},      {1252, "CP1252"},
    {1253, "CP1253"},          {1254, "CP1254"},  {1257, "CP1257"},      {866, "CP866"},
    {20866, "KOI8-R"},         {21866, "KOI8-U"}, {28591, "ISO-8859-1"}, {28595, "ISO-8859-5"},
    {20127, "ANSI_X3.4-1968"},
};

std::string IconvName(UINT number) {
    for (const auto& known : KnownCodePages) {
        if (known.number == number)
            return known.name;
    }
    return "CP" + std::to_string(number);
}

// A code page given by its number: digits only, and few enough for a number the platform has (a longer
// run would not even fit the conversion).
bool IsCodePageNumber(const std::string& digits) {
    return !digits.empty() && digits.size() <= 5 &&
           digits.find_first_not_of("0123456789") == std::string::npos;
}

UINT NumberOfCharset(const std::string& charset) {
    std::string upper;
    for (char c : charset)
        upper.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
    if (upper == "UTF-8" || upper == "UTF8")
        return CP_UTF8;
    // A plain C locale gives no character set of its own; texts on this system are UTF-8 then.
    if (upper == "ANSI_X3.4-1968" || upper == "ASCII" || upper.empty())
        return CP_UTF8;
    for (const auto& known : KnownCodePages) {
        if (upper == known.name)
            return known.number;
    }
    if (upper.rfind("CP", 0) == 0 || upper.rfind("WINDOWS-", 0) == 0) {
        std::string digits = upper.substr(upper[0] == 'C' ? 2 : 8);
        if (IsCodePageNumber(digits))
            return static_cast<UINT>(std::stoul(digits));
    }
    return CP_UTF8;
}

UINT LocaleCodePage() {
    std::string setting = Settings::Get("CODEPAGE");
    if (!setting.empty()) {
        if (IsCodePageNumber(setting))
            return static_cast<UINT>(std::stoul(setting));
        return NumberOfCharset(setting);
    }
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return CP_UTF8;
    std::string charset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return NumberOfCharset(charset);
}

// A single-byte code page as two tables. A byte that the code page leaves without a character stands for
// the control character of its own value, and back, as the platform reads and writes such bytes.
struct SingleByteTable {
    std::array<char16_t, 256> toWide{};
    std::vector<int16_t> toByte = std::vector<int16_t>(65536, -1);
};

std::unique_ptr<SingleByteTable> BuildTable(UINT number) {
    iconv_t cd = iconv_open("UTF-16LE", IconvName(number).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    auto table = std::make_unique<SingleByteTable>();
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[8];
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        bool converted = r != static_cast<size_t>(-1) && sizeof out - outLeft == 2;
        auto wide = converted ? static_cast<char16_t>(out[0] | (out[1] << 8)) : static_cast<char16_t>(b);
        table->toWide[b] = wide;
        if (table->toByte[wide] < 0)
            table->toByte[wide] = static_cast<int16_t>(b);
    }
    iconv_close(cd);
    return table;
}

struct CodePageState {
    UINT acp = LocaleCodePage();
    UINT tableNumber = 0;
    std::unique_ptr<SingleByteTable> table;
};

CodePageState& State() {
    static CodePageState state;
    return state;
}

UINT Resolve(UINT codePage) {
    if (codePage == CP_ACP || codePage == CP_OEMCP)
        return State().acp;
    return codePage;
}

const SingleByteTable* TableFor(UINT number) {
    CodePageState& state = State();
    if (state.tableNumber != number) {
        state.table = BuildTable(number);
        state.tableNumber = number;
    }
    return state.table.get();
}

// Copies a conversion's result to the caller: all of it, or as much as the buffer takes, and then the call
// fails, as the platform fills a buffer that is too small before it says so.
template <class Unit>
int Deliver(const Unit* result, size_t count, Unit* out, int capacity, size_t fits) {
    if (capacity == 0)
        return static_cast<int>(count);
    if (count > static_cast<size_t>(capacity)) {
        std::copy(result, result + fits, out);
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(result, result + count, out);
    return static_cast<int>(count);
}

// The longest start of a UTF-8 text that ends between two characters and fits the capacity.
size_t WholeCharacters(const std::string& bytes, size_t capacity) {
    size_t end = std::min(capacity, bytes.size());
    while (end > 0 && end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

bool Encode(UINT number, const char16_t* text, size_t count, bool bestFit, char defaultChar, std::string& out,
            bool& usedDefault) {
    if (number == CP_UTF8) {
        out += ToUtf8(std::u16string_view(text, count));
        return true;
    }
    const SingleByteTable* table = TableFor(number);
    if (table == nullptr)
        return false;
    for (size_t i = 0; i < count; ++i) {
        int16_t b = table->toByte[text[i]];
        char nearest = b < 0 && bestFit ? BestFitCharacter(number, text[i]) : 0;
        if (b >= 0) {
            out.push_back(static_cast<char>(b));
        } else if (nearest != 0) {
            out.push_back(nearest);
        } else {
            out.push_back(defaultChar);
            usedDefault = true;
        }
    }
    return true;
}

} // namespace

UINT WINAPI GetACP(void) {
    return State().acp;
}

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteCount, LPWSTR wide,
                               int wideCount) {
    if (multiByte == nullptr || multiByteCount == 0 || wideCount < 0 || (wideCount > 0 && wide == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With a count of -1 the text runs to its terminator, which is converted too.
    size_t count = multiByteCount < 0 ? std::strlen(multiByte) + 1 : static_cast<size_t>(multiByteCount);
    UINT number = Resolve(codePage);
    std::u16string out(count, u'\0');
    bool invalid = false;
    if (number == CP_UTF8) {
        out.resize(FromUtf8(std::string_view(multiByte, count), out.data(), &invalid));
    } else {
        const SingleByteTable* table = TableFor(number);
        if (table == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        for (size_t i = 0; i < count; ++i)
            out[i] = table->toWide[static_cast<unsigned char>(multiByte[i])];
    }
    int converted = Deliver(out.data(), out.size(), wide, wideCount, static_cast<size_t>(wideCount));
    // The text is converted, and the buffer filled, before a byte that is no character fails the call.
    if (converted != 0 && invalid && (flags & MB_ERR_INVALID_CHARS) != 0) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return converted;
}

int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount, LPSTR multiByte,
                               int multiByteCount, LPCSTR defaultChar, BOOL* usedDefaultChar) {
    if (wide == nullptr || wideCount == 0 || multiByteCount < 0 ||
        (multiByteCount > 0 && multiByte == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t count = 0;
    if (wideCount < 0) {
        while (wide[count] != 0)
            ++count;
        ++count;
    } else {
        count = static_cast<size_t>(wideCount);
    }
    std::string out;
    bool usedDefault = false;
    char fallback = defaultChar != nullptr && *defaultChar != 0 ? *defaultChar : '?';
    bool bestFit = (flags & WC_NO_BEST_FIT_CHARS) == 0;
    UINT number = Resolve(codePage);
    if (!Encode(number, wide, count, bestFit, fallback, out, usedDefault)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (usedDefaultChar != nullptr)
        *usedDefaultChar = usedDefault ? TRUE : FALSE;
    size_t capacity = static_cast<size_t>(multiByteCount);
    size_t fits = number == CP_UTF8 ? WholeCharacters(out, capacity) : capacity;
    return Deliver(out.data(), out.size(), multiByte, multiByteCount, fits);
}
