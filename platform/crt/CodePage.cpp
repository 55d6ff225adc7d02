// The ANSI code page: the locale's character set unless STARTSHELL_CODEPAGE names another (a number such as
// 1251, or 65001 for UTF-8). Single-byte code pages are converted through a table built once with iconv.
#include "platform/Settings.h"
#include "platform/WinBase.h"
#include "platform/crt/Utf8.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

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

// A single-byte code page as two tables; bytes without a character map to U+FFFD.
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
        if (r == static_cast<size_t>(-1) || sizeof out - outLeft != 2) {
            table->toWide[b] = 0xFFFD;
            continue;
        }
        char16_t wide = static_cast<char16_t>(out[0] | (out[1] << 8));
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

// A single-byte code page gives one wide character a byte, written straight to the caller's buffer.
int DecodeSingleByte(const SingleByteTable& table, const char* bytes, size_t count, LPWSTR wide,
                     int wideCount) {
    if (wideCount == 0)
        return static_cast<int>(count);
    if (count > static_cast<size_t>(wideCount)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    for (size_t i = 0; i < count; ++i)
        wide[i] = table.toWide[static_cast<unsigned char>(bytes[i])];
    return static_cast<int>(count);
}

bool Encode(UINT number, const char16_t* text, size_t count, char defaultChar, std::string& out,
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
        if (b < 0) {
            out.push_back(defaultChar);
            usedDefault = true;
        } else {
            out.push_back(static_cast<char>(b));
        }
    }
    return true;
}

} // namespace

UINT WINAPI GetACP(void) {
    return State().acp;
}

int WINAPI MultiByteToWideChar(UINT codePage, DWORD, LPCSTR multiByte, int multiByteCount, LPWSTR wide,
                               int wideCount) {
    if (multiByte == nullptr || wideCount < 0 || (wideCount > 0 && wide == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With a count of -1 the text runs to its terminator, which is converted too.
    size_t count = multiByteCount < 0 ? std::strlen(multiByte) + 1 : static_cast<size_t>(multiByteCount);
    UINT number = Resolve(codePage);
    if (number != CP_UTF8) {
        const SingleByteTable* table = TableFor(number);
        if (table == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        return DecodeSingleByte(*table, multiByte, count, wide, wideCount);
    }
    std::u16string out = FromUtf8(std::string_view(multiByte, count));
    if (wideCount == 0)
        return static_cast<int>(out.size());
    if (out.size() > static_cast<size_t>(wideCount)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(out.begin(), out.end(), wide);
    return static_cast<int>(out.size());
}

int WINAPI WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR wide, int wideCount, LPSTR multiByte,
                               int multiByteCount, LPCSTR defaultChar, BOOL* usedDefaultChar) {
    if (wide == nullptr || multiByteCount < 0 || (multiByteCount > 0 && multiByte == nullptr)) {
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
    if (!Encode(Resolve(codePage), wide, count, fallback, out, usedDefault)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (usedDefaultChar != nullptr)
        *usedDefaultChar = usedDefault ? TRUE : FALSE;
    if (multiByteCount == 0)
        return static_cast<int>(out.size());
    if (out.size() > static_cast<size_t>(multiByteCount)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(multiByte, out.data(), out.size());
    return static_cast<int>(out.size());
}
