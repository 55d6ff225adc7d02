// Runs a fixed list of window-system sequences and prints what came of each, one line a fact: return
// values, texts, and the messages that reached a parent or a subclass, in order. Handles and addresses are
// printed by the name the probe gave them, so two window systems that behave alike print the same trace.
#include "tests/conformance/ProbePlatform.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- the trace

void Out(const char* format, ...) {
    // A line is cut to 511 characters plus the terminating zero. The newline is written apart from
    // the buffer, so a cut line still ends and the trace keeps one fact to a line.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
}

// A text as printable ASCII: line breaks and everything outside ASCII escaped.
std::string Text(const WCHAR* text, int count = -1) {
    std::string out = "'";
    for (int i = 0; count < 0 ? text[i] != 0 : i < count; ++i) {
        // The mask keeps the low 16 bits, so the escape has exactly four hex digits, whatever the
        // width or signedness of WCHAR.
        unsigned c = static_cast<unsigned>(text[i]) & 0xFFFF;
        char escaped[12];
        if (c == '\r' || c == '\n')
            out += c == '\r' ? "\\r" : "\\n";
        else if (c >= 0x20 && c < 0x7F && c != '\\')
            out += static_cast<char>(c);
        else {
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        }
    }
    return out + "'";
}

std::string Bytes(const char* bytes, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        char hex[4];
        // Without the cast a char that is signed would be widened with its sign: 0xcf would format
        // as ffffffcf and be cut to "fff" by the four-byte buffer.
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(bytes[i]));
        if (i != 0)
            out += ' ';
        out += hex;
    }
    return out;
}

// Widens a result to match %lld on 32-bit and 64-bit builds alike. The sign is kept, so an error
// result of -1 prints as -1.
long long Num(LRESULT result) {
    return static_cast<long long>(result);
}
// For results whose exact number may differ between two systems that behave alike, such as atoms,
// addresses and the previous state of a window. Only whether they are zero goes into the trace.
const char* Nonzero(LONG_PTR value) {
    return value != 0 ? "nonzero" : "0";
}

// ---- names for windows

struct NamedWindow {
    HWND window;
    std::string name;
};
// Entries are added and not removed, so a window keeps its name in the trace while it is being
// destroyed and afterwards. NameOf copes with a handle value that occurs more than once.
std::vector<NamedWindow> names;

// Returns the window it was given, so a creation call can be wrapped in it. A failed creation is
// entered as a null handle, which does no harm because NameOf answers null before it searches.
HWND Named(HWND window, const char* name) {
    names.push_back({window, name});
    return window;
}

std::string NameOf(HWND window) {
    if (window == nullptr)
        return "null";
    // The search runs from the newest entry back. A window system may give a new window the handle
    // value of a destroyed one, and then the later name has to win over the stale one.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (it->window == window)
            return it->name;
    return "unnamed";
}

// Looks in the table first, then writes the hundred messages from WM_USER on as an offset, and the
// rest as a number. WM_USER + 5 becomes "WM_USER+5", while a message of 0x84 that is missing from
// the table becomes "0x0084".
std::string MessageName(UINT message) {
    static const struct {
        UINT message;
        const char* name;
    } known[] = {
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_TIMER, "WM_TIMER"},
        {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT"},
        {WM_CTLCOLORLISTBOX, "WM_CTLCOLORLISTBOX"},
        {WM_CTLCOLORBTN, "WM_CTLCOLORBTN"},
        {WM_CTLCOLORSCROLLBAR, "WM_CTLCOLORSCROLLBAR"},
        {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {BM_GETSTATE, "BM_GETSTATE"},
        {BM_SETSTATE, "BM_SETSTATE"},
    };
    for (const auto& entry : known)
        if (entry.message == message)
            return entry.name;
    char number[24];
    if (message >= WM_USER && message < WM_USER + 100)
        std::snprintf(number, sizeof number, "WM_USER+%u", message - WM_USER);
    else
        std::snprintf(number, sizeof number, "0x%04x", message);
    return number;
}

// ---- the parent of every control: reports commands, and colour requests while asked to

HWND parent = nullptr;
// ParentProc answers colour requests with a brush of this colour, and ColorRequests compares
// pixels with it. It has to differ from the colours a control would use by itself, or the
// comparison would tell nothing.
const COLORREF parentBrushColor = RGB(10, 200, 30);
// Made by MakeParent before the parent window exists and kept until the process ends. The controls
// borrow it for painting, so it must outlive them.
HBRUSH parentBrush = nullptr;
bool logColorRequests = false;
std::vector<std::string> colorRequests; // each kind once, in the order of first arrival

bool logFocus = false;   // WM_SETFOCUS and WM_KILLFOCUS of the parent and of the focus probes
bool logScrolls = false; // WM_NOTIFY and WM_VSCROLL at the parent

// The colour requests have consecutive numbers, so one range test covers them, including the
// message box and dialog ones. Those two are missing from MessageName's table and would be printed
// as numbers.
bool IsColorRequest(UINT message) {
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// Controls send their notifications while they handle a message, so these lines land inside the
// step that caused them. Commands are reported at any time. Focus, scroll and colour lines depend
// on a flag that the sequence switches on, which keeps the traces of the other sequences free of
// them.
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        HWND from = reinterpret_cast<HWND>(lParam);
        Out("  parent WM_COMMAND code=0x%x from=%s", static_cast<unsigned>(HIWORD(wParam)),
            NameOf(from).c_str());
        return 0;
    }
    // The focus messages are logged and then fall through to DefWindowProcW, so logging doesn't
    // change how the parent handles them.
    if (logFocus && (message == WM_SETFOCUS || message == WM_KILLFOCUS))
        Out("  parent %s", MessageName(message).c_str());
    if (logScrolls && message == WM_NOTIFY) {
        // The cast holds because logScrolls is on only in UpDownSequences, where the up-down
        // control is what sends WM_NOTIFY. Other controls pass a different structure behind the
        // same NMHDR, so the flag must not be left on for them.
        const auto* notice = reinterpret_cast<const NMUPDOWN*>(lParam);
        Out("  parent WM_NOTIFY code=%d pos=%d delta=%d", static_cast<int>(notice->hdr.code), notice->iPos,
            notice->iDelta);
        // A result of 0 lets the up-down control carry out the announced step; a nonzero one would
        // forbid it, and its position would stay where it was.
        return 0;
    }
    if (logScrolls && message == WM_VSCROLL) {
        // The position is carried in the high word. The cast to short restores its sign before it
        // is widened to int.
        Out("  parent WM_VSCROLL code=%u pos=%d", static_cast<unsigned>(LOWORD(wParam)),
            static_cast<int>(static_cast<short>(HIWORD(wParam))));
        return 0;
    }
    if (IsColorRequest(message)) {
        // The whole line serves as the key for leaving out repeats. The same kind of request from
        // another window, or one with a null device context, therefore counts as a new one.
        std::string request = MessageName(message) + " from=" + NameOf(reinterpret_cast<HWND>(lParam)) +
                              " dc=" + Nonzero(static_cast<LONG_PTR>(wParam != 0));
        bool seen = false;
        for (const auto& earlier : colorRequests)
            seen = seen || earlier == request;
        if (logColorRequests && !seen)
            colorRequests.push_back(request);
        // The brush is returned whether or not requests are being logged, so a control paints with
        // the same colours during the whole run.
        return reinterpret_cast<LRESULT>(parentBrush);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Needs MakeParent to have run, since the parent is fixed. The control gets the identifier 0,
// which is why ParentProc tells controls apart by handle. The name is entered only after the
// creation call returns, so a notification sent during creation would be reported as coming from
// "unnamed".
HWND Child(const WCHAR* className, DWORD style, int x, int y, int width, int height, const char* name) {
    HWND window = CreateWindowExW(0, className, W(""), WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                  parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    return Named(window, name);
}

// A sent message is handled before this returns, so whatever the procedures log comes out before
// the line that prints the result. That is why many steps print their label in a line of its own
// before they send.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(window, message, wParam, lParam);
}

std::string WindowText(HWND window) {
    // Holds up to 255 characters and the zero. The returned length bounds what is printed, so a
    // failed call with length 0 gives ''.
    WCHAR text[256];
    int length = GetWindowTextW(window, text, 256);
    return Text(text, length);
}

// Handles what is queued, without waiting; a bound keeps a system that keeps posting from holding the probe.
void Pump() {
    MSG msg;
    // PeekMessageW returns at once when nothing is queued, unlike GetMessageW in RunUntil. A
    // WM_QUIT met here is taken off the queue and does not end the loop, so the quit sequences
    // read their messages through LoopToQuit instead.
    for (int i = 0; i < 1000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// ---- text conversion and the runtime library

void CodePages() {
    Out("== code pages");
    const char cp1251[] = "\xcf\xf3\xf1\xea";
    const char utf8[] = "\xd0\x9f\xd1\x83\xd1\x81\xd0\xba";
    const struct {
        UINT codePage;
        const char* bytes;
    } cases[] = {{1251, cp1251}, {65001, utf8}};
    for (const auto& c : cases) {
        WCHAR wide[16] = {};
        // A capacity of 0 asks for the length needed. A source length of -1 takes the terminating
        // zero along, so a text of four letters counts as 5 here and in the conversion that
        // follows.
        int needed = MultiByteToWideChar(c.codePage, 0, c.bytes, -1, nullptr, 0);
        int written = MultiByteToWideChar(c.codePage, 0, c.bytes, -1, wide, 16);
        Out("MultiByteToWideChar(%u) needed=%d written=%d %s", c.codePage, needed, written,
            Text(wide).c_str());
        char narrow[16] = {};
        // Converts back what the call above produced, so this half of the line depends on the
        // first conversion having filled the wide buffer.
        needed = WideCharToMultiByte(c.codePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
        written = WideCharToMultiByte(c.codePage, 0, wide, -1, narrow, 16, nullptr, nullptr);
        Out("WideCharToMultiByte(%u) needed=%d written=%d %s", c.codePage, needed, written,
            Bytes(narrow, written).c_str());
        // Three bytes are too few in both code pages: the four letters and the zero take 5 bytes
        // in 1251 and 9 in UTF-8. Just the return value is printed, not what was left in the
        // buffer.
        written = WideCharToMultiByte(c.codePage, 0, wide, -1, narrow, 3, nullptr, nullptr);
        Out("WideCharToMultiByte(%u) into 3 bytes=%d", c.codePage, written);
    }
    char narrow[8] = {};
    // The second character has no place in code page 1251, so the conversion has to substitute
    // something. The zero is converted too and shows as a final 00 among the bytes.
    int written = WideCharToMultiByte(1251, 0, W("a\x4e2d"), -1, narrow, 8, nullptr, nullptr);
    Out("WideCharToMultiByte(1251) unrepresentable=%d %s", written, Bytes(narrow, written).c_str());
}

void NumberTexts() {
    Out("== numbers and texts");
    // Besides plain numbers these cover leading blanks, a sign, trailing letters, no digits at
    // all, and the values one beyond each end of the 32-bit range, 2147483648 and -2147483649.
    const WCHAR* numbers[] = {W("123"), W("  -45x"),     W("+7"),         W("abc"),
                              W(""),    W("2147483648"), W("-2147483649")};
    for (const WCHAR* text : numbers)
        Out("_wtol(%s) = %ld", Text(text).c_str(), static_cast<long>(_wtol(text)));
    // The minus sign belongs to radix 10 alone: -45 gives "-45", while -1 in radix 16 is taken as
    // its bit pattern, "ffffffff". The value 0 checks that one digit is still written.
    const struct {
        int value;
        int radix;
    } integers[] = {{123, 10}, {-45, 10}, {0, 10}, {255, 16}, {5, 2}, {-1, 16}};
    for (const auto& c : integers) {
        WCHAR buffer[40];
        Out("_itow(%d, %d) = %s", c.value, c.radix, Text(_itow(c.value, buffer, c.radix)).c_str());
    }
    const double reals[] = {1.5, 2.0, 0.0, -0.25, 100.0, 1e-7, 3.4028234663852886e38};
    for (double value : reals) {
        // The longest result is that of the last value: 39 digits before the point, the point, six
        // decimals and the zero make 47 units.
        WCHAR buffer[64];
        int length = ProbeFormat(buffer, W("%f"), value);
        Out("swprintf(%%f, %g) = %d %s", value, length, Text(buffer).c_str());
    }
    const WCHAR* texts[] = {W("ABC Def"), W("1AX"), W("\x041f\x0423\x0421\x041a.EXE"), W("\x00c0\x0401")};
    for (const WCHAR* text : texts) {
        WCHAR buffer[32];
        int i = 0;
        // _wcslwr changes the text in place, which a literal doesn't allow, and the untouched
        // original is still needed for the left side of the printed line.
        for (; text[i] != 0; ++i)
            buffer[i] = text[i];
        buffer[i] = 0;
        Out("_wcslwr(%s) = %s", Text(text).c_str(), Text(_wcslwr(buffer)).c_str());
    }
}

// Shows the units as bare numbers, where Text would show letters. Zeros, surrogates and
// replacement characters stay visible that way.
std::string Units(const WCHAR* units, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(units[i]) & 0xFFFF);
        if (i != 0)
            out += ' ';
        out += hex;
    }
    return out;
}

// What a conversion returned: the count, or 0 and the error.
std::string Result(int count) {
    // The conversions report failure as a count of 0. A successful call need not reset the last
    // error, so callers clear it before the conversion, or an old error could be printed as this
    // one's.
    if (count != 0)
        return std::to_string(count);
    return "0 error " + std::to_string(GetLastError());
}

void Utf8Decoding() {
    Out("== UTF-8 byte sequences that are not characters");
    // The bytes are named in a column of their own because many can't be printed as text. An
    // ordinary "(" or a well-formed sequence often follows the broken part, which shows where
    // decoding resumes. The last row is a well-formed four-byte sequence for comparison: it takes
    // two UTF-16 units, so with the zero the count is 3.
    const struct {
        const char* name;
        const char* bytes;
    } cases[] = {
        {"a 80 (", "a\x80("},
        {"C0 80 (", "\xc0\x80("},
        {"C2 (", "\xc2("},
        {"E0 80 80 (", "\xe0\x80\x80("},
        {"E0 9F BF (", "\xe0\x9f\xbf("},
        {"E0 E0 A0 80", "\xe0\xe0\xa0\x80"},
        {"ED A0 80 (", "\xed\xa0\x80("},
        {"E4 B8 (", "\xe4\xb8("},
        {"E4 B8 C2 A9", "\xe4\xb8\xc2\xa9"},
        {"F0 90 80 (", "\xf0\x90\x80("},
        {"F4 90 80 80 (", "\xf4\x90\x80\x80("},
        {"F5 80 80 80 (", "\xf5\x80\x80\x80("},
        {"F8 88 80 80 80 (", "\xf8\x88\x80\x80\x80("},
        {"BF 80", "\xbf\x80"},
        {"E4 B8 at the end", "\xe4\xb8"},
        {"F0 9F 98 80", "\xf0\x9f\x98\x80"},
    };
    for (const auto& c : cases) {
        WCHAR wide[16] = {};
        // The lenient call comes first and its units are printed before the strict one reuses the
        // buffer. Of the strict call just the count or the error is reported.
        int written = MultiByteToWideChar(CP_UTF8, 0, c.bytes, -1, wide, 16);
        Out("MultiByteToWideChar(65001, %s) = %d: %s", c.name, written, Units(wide, written).c_str());
        SetLastError(0);
        int strict = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.bytes, -1, wide, 16);
        Out("  with MB_ERR_INVALID_CHARS = %s", Result(strict).c_str());
    }
}

void CodePageLimits() {
    Out("== code pages: small buffers, empty counts, bytes without a letter, the nearest letter");
    // Each capacity is too small in its own way. "abcd" needs 5 units and gets 2. In the second
    // case three characters fill the three units and the zero finds no room. In the third, one
    // unit is left after the "a" for a character that needs two.
    const struct {
        UINT codePage;
        const char* bytes;
        int capacity;
    } narrowCases[] = {{1251, "abcd", 2}, {CP_UTF8, "ab\xd0\x9f", 3}, {CP_UTF8, "a\xf0\x9f\x98\x80", 2}};
    for (const auto& c : narrowCases) {
        // The fill value marks units that the call left alone. One unit more than the capacity is
        // printed, so a write past the limit would show up as a changed last unit.
        WCHAR wide[8] = {0x2222, 0x2222, 0x2222, 0x2222, 0x2222, 0x2222, 0x2222, 0x2222};
        SetLastError(0);
        int written = MultiByteToWideChar(c.codePage, 0, c.bytes, -1, wide, c.capacity);
        Out("MultiByteToWideChar(%u) of %s into %d = %s, buffer %s", c.codePage,
            Bytes(c.bytes, static_cast<int>(std::strlen(c.bytes))).c_str(), c.capacity,
            Result(written).c_str(), Units(wide, c.capacity + 1).c_str());
    }
    // In the UTF-8 case "a" and "b" take a byte each, which leaves one byte for a letter that
    // needs two. The trace then shows whether half a letter is written.
    const struct {
        UINT codePage;
        const WCHAR* text;
        int capacity;
    } wideCases[] = {{1251, W("abcd"), 2}, {CP_UTF8, W("ab\x041f"), 3}};
    for (const auto& c : wideCases) {
        char narrow[8];
        // The same marking as for the wide buffer: untouched bytes print as 22, and the byte after
        // the capacity is printed as well.
        std::memset(narrow, 0x22, sizeof narrow);
        SetLastError(0);
        int written = WideCharToMultiByte(c.codePage, 0, c.text, -1, narrow, c.capacity, nullptr, nullptr);
        Out("WideCharToMultiByte(%u) of %s into %d = %s, buffer %s", c.codePage, Text(c.text).c_str(),
            c.capacity, Result(written).c_str(), Bytes(narrow, c.capacity + 1).c_str());
    }
    // A source length of 0 is an invalid argument for both functions, not an empty text, even
    // though the pointer leads to real characters. The output buffers may stay uninitialised
    // because just the count is printed.
    for (UINT codePage : {1251u, static_cast<UINT>(CP_UTF8)}) {
        WCHAR wide[4];
        char narrow[4];
        SetLastError(0);
        int count = MultiByteToWideChar(codePage, 0, "abc", 0, wide, 4);
        Out("MultiByteToWideChar(%u) of a count of 0 = %s", codePage, Result(count).c_str());
        SetLastError(0);
        count = WideCharToMultiByte(codePage, 0, W("abc"), 0, narrow, 4, nullptr, nullptr);
        Out("WideCharToMultiByte(%u) of a count of 0 = %s", codePage, Result(count).c_str());
    }
    WCHAR wide[4] = {};
    // Three bytes and the zero fill the four units exactly, so this call isn't limited by the
    // buffer and shows only what becomes of the bytes.
    int count = MultiByteToWideChar(1251, 0, "\x98\x80\xff", -1, wide, 4);
    Out("MultiByteToWideChar(1251) of 98 80 ff = %d: %s", count, Units(wide, count).c_str());
    SetLastError(0);
    count = MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, "\x98", -1, wide, 4);
    Out("  98 with MB_ERR_INVALID_CHARS = %s", Result(count).c_str());
    char narrow[4] = {};
    count = WideCharToMultiByte(1251, 0, W("\x0098"), -1, narrow, 4, nullptr, nullptr);
    Out("WideCharToMultiByte(1251) of U+0098 = %d: %s", count, Bytes(narrow, count).c_str());
    // Latin letters with marks or strokes become the plain letter; fullwidth forms the ASCII character.
    const WCHAR* nearest[] = {W("\x00e9"), W("\x00c5"), W("\x00f8"), W("\x0100"), W("\x0141"), W("\x0161"),
                              W("\x017e"), W("\x01d6"), W("\x01f0"), W("\xff21"), W("\xff5e"), W("\x00c6"),
                              W("\x00df"), W("\x0131"), W("\x01f4"), W("\x4e2d")};
    // A length of 1 converts the single character without its zero, so the count is the number of
    // bytes the character itself gave.
    for (const WCHAR* text : nearest) {
        char bytes[4] = {};
        // Tells a substitute from a near letter, which the byte alone might not. It is reset for
        // each character. Code page 1251 accepts this argument; with CP_UTF8 the call would fail
        // if it were passed.
        BOOL usedDefault = FALSE;
        count = WideCharToMultiByte(1251, 0, text, 1, bytes, 4, nullptr, &usedDefault);
        Out("WideCharToMultiByte(1251) of %s = %d: %s, default used %d", Text(text).c_str(), count,
            Bytes(bytes, count).c_str(), usedDefault);
    }
}

void NumberReading() {
    Out("== reading numbers");
    // The texts probe where reading stops and which spellings are accepted: hexadecimal, names of
    // infinity and NaN, "d" as an exponent letter, exponents without digits, blanks in front and
    // in the middle, a comma, and values too large or too small for a double.
    const char* texts[] = {"0x20",     "0X1p3",
                           "inf",      "INF",
                           "nan",      "infinity",
                           "1d2",      "1D-2",
                           "1e2",      "1E+2",
                           "1e",       "1d+",
                           "1.5e",     " \t\n\v\f\r5",
                           "+.5",      "-.5e1",
                           ".",        "-",
                           "-0",       "-0.0",
                           "5.e1",     ".e1",
                           "1.#INF",   "1e400",
                           "-1e400",   "1e-400",
                           "4.9e-324", "2e3x",
                           "00012",    "1,5",
                           "  +  3",   "3.4028235e38",
                           "0.1",      "123456789012345678901234567890",
                           "0.0078125"};
    for (const char* text : texts) {
        WCHAR wide[64];
        int i = 0;
        // The texts are ASCII, so widening byte by byte gives the same characters for both
        // functions. The longest has 30 digits and fits easily.
        for (; text[i] != 0; ++i)
            wide[i] = static_cast<WCHAR>(static_cast<unsigned char>(text[i]));
        wide[i] = 0;
        WCHAR* end = nullptr;
        // The distance from the start to the end pointer is the number of characters read. Reading
        // "2e3x" up to the x gives 3, and 0 means that no number was recognised. With 17
        // significant digits two different doubles never print alike.
        double wideValue = ProbeWcstod(wide, &end);
        Out("atof(%s) = %.17g, wcstod = %.17g up to %d", Text(wide).c_str(), ProbeAtof(text), wideValue,
            static_cast<int>(end - wide));
    }
}

void RealFormatting() {
    Out("== formatting reals");
    // Many of these are exact ties, which show the rounding rule: 0.5, 1.5 and 2.5 without
    // decimals give 0, 2, 2 when ties go to even and 1, 2, 3 when they go away from zero.
    // 0.0078125 is a tie at the sixth decimal. 2.675 only looks like one, since its nearest double
    // lies slightly below.
    const struct {
        const WCHAR* format;
        double value;
    } cases[] = {
        {W("%f"), 0.0078125}, {W("%f"), -0.0078125}, {W("%f"), 0.0000005},   {W("%.0f"), 0.5},
        {W("%.0f"), 1.5},     {W("%.0f"), 2.5},      {W("%.0f"), -2.5},      {W("%.1f"), 0.25},
        {W("%.2f"), 0.125},   {W("%.2f"), 2.675},    {W("%.3f"), 1.0005},    {W("%f"), -0.0},
        {W("%+.0f"), 0.5},    {W("%#.0f"), 2.5},     {W("%010.2f"), -0.125}, {W("%f"), 4503599627370496.5},
    };
    for (const auto& c : cases) {
        WCHAR buffer[64];
        int length = ProbeFormat(buffer, c.format, c.value);
        Out("swprintf(%s, %.17g) = %d %s", Text(c.format).c_str(), c.value, length, Text(buffer).c_str());
    }
    const double infinity = HUGE_VAL;
    // Infinity and NaN with both signs. They have no digits, so the formats that follow show what
    // precision, width, zero padding and a plus sign do to them.
    const double specials[] = {infinity, -infinity, std::nan(""), -std::nan("")};
    const WCHAR* formats[] = {W("%f"),   W("%.0f"), W("%.1f"), W("%.2f"),  W("%.3f"),
                              W("%.4f"), W("%.7f"), W("%10f"), W("%010f"), W("%+f")};
    for (double value : specials) {
        std::string line;
        for (const WCHAR* format : formats) {
            WCHAR buffer[64];
            ProbeFormat(buffer, format, value);
            line += ' ';
            line += Text(buffer);
        }
        // The sign is read with signbit because a NaN compares false with everything, so value < 0
        // would report both NaNs as positive.
        Out("swprintf of %s%s:%s", std::signbit(value) ? "-" : "", std::isnan(value) ? "NaN" : "infinity",
            line.c_str());
    }
}

// ---- kernel objects: handles, files, processes

// The probe's files lie in a folder of its own below the current one; each run starts from the same state.
const WCHAR* const OldFile = W("kernel-probe\\old.txt");
// Absent at the start of each case that uses it; the rows below that create it also delete it
// again. OldFile is the opposite: it is there from the setup on.
const WCHAR* const NewFile = W("kernel-probe\\new.txt");

// The share mode is 0, so a second opening of the same file fails for as long as the first handle
// is open. Callers must close the handle before they open the file again.
HANDLE Open(const WCHAR* name, DWORD disposition) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr);
}

// What a call that gives TRUE or FALSE returned: 1, or 0 and the error.
std::string Succeeded(BOOL result) {
    // The last error is looked at only after a FALSE, when the failed call has set it. It has to
    // be evaluated right after that call, before another one can replace the error.
    return result ? "1" : "0 error " + std::to_string(GetLastError());
}

void FileErrors() {
    Out("== files and folders: the error of each outcome");
    // Fails harmlessly when an earlier run left the folder behind. Both files are then deleted and
    // OldFile is made anew, so the outcome doesn't depend on that run. OldFile and the folder stay
    // in place for ProcessErrors and Handles.
    CreateDirectoryW(W("kernel-probe"), nullptr);
    DeleteFileW(OldFile);
    DeleteFileW(NewFile);
    CloseHandle(Open(OldFile, CREATE_NEW));
    // removeAfter keeps the rows independent: NewFile is deleted after each creation, so the next
    // row meets a missing file again. The rows on OldFile leave it there, which the checks after
    // the loop rely on.
    const struct {
        const WCHAR* name;
        DWORD disposition;
        const char* dispositionName;
        bool removeAfter;
    } cases[] = {
        {OldFile, OPEN_ALWAYS, "OPEN_ALWAYS", false},
        {OldFile, CREATE_ALWAYS, "CREATE_ALWAYS", false},
        {OldFile, OPEN_EXISTING, "OPEN_EXISTING", false},
        {OldFile, CREATE_NEW, "CREATE_NEW", false},
        {NewFile, CREATE_NEW, "CREATE_NEW", true},
        {NewFile, OPEN_ALWAYS, "OPEN_ALWAYS", true},
        {NewFile, CREATE_ALWAYS, "CREATE_ALWAYS", true},
        {W("kernel-probe\\missing.txt"), OPEN_EXISTING, "OPEN_EXISTING", false},
        {W("kernel-probe\\none\\file.txt"), OPEN_EXISTING, "OPEN_EXISTING", false},
        {W("kernel-probe\\none\\file.txt"), CREATE_ALWAYS, "CREATE_ALWAYS", false},
        {W("kernel-probe"), OPEN_EXISTING, "OPEN_EXISTING", false},
    };
    for (const auto& c : cases) {
        // Openings are reported with their error even on success, because CREATE_ALWAYS and
        // OPEN_ALWAYS tell through it whether the file was already there. A printed 57005, which
        // is 0xDEAD, means that the call left the error alone.
        SetLastError(0xDEAD);
        HANDLE file = Open(c.name, c.disposition);
        // Taken before anything else runs, since printing or closing the handle could change the
        // last error.
        DWORD error = GetLastError();
        Out("CreateFileW(%s, %s) = %s, error %lu", Text(c.name).c_str(), c.dispositionName,
            file != INVALID_HANDLE_VALUE ? "a handle" : "INVALID_HANDLE_VALUE",
            static_cast<unsigned long>(error));
        // The file was opened without sharing, so an unclosed handle would make the following rows
        // on the same file fail for another reason than the one under test.
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        if (c.removeAfter)
            DeleteFileW(c.name);
    }
    Out("CreateDirectoryW(an existing folder) = %s",
        Succeeded(CreateDirectoryW(W("kernel-probe"), nullptr)).c_str());
    Out("CreateDirectoryW(an existing file) = %s", Succeeded(CreateDirectoryW(OldFile, nullptr)).c_str());
    Out("CreateDirectoryW(in a missing folder) = %s",
        Succeeded(CreateDirectoryW(W("kernel-probe\\none\\deeper"), nullptr)).c_str());
    Out("DeleteFileW(a folder) = %s", Succeeded(DeleteFileW(W("kernel-probe"))).c_str());
    Out("DeleteFileW(a missing file) = %s", Succeeded(DeleteFileW(W("kernel-probe\\missing.txt"))).c_str());
    Out("DeleteFileW(in a missing folder) = %s",
        Succeeded(DeleteFileW(W("kernel-probe\\none\\file.txt"))).c_str());
    // The two names separate a missing file in an existing folder from a missing folder on the way
    // to it, which Windows reports as different errors, 2 and 3.
    for (const WCHAR* name : {W("kernel-probe\\missing.txt"), W("kernel-probe\\none\\file.txt")}) {
        DWORD attributes = GetFileAttributesW(name);
        Out("GetFileAttributesW(%s) = %lx, error %lu", Text(name).c_str(),
            static_cast<unsigned long>(attributes), static_cast<unsigned long>(GetLastError()));
    }
}

// The command line must be a writable array, because CreateProcessW may change it while it works.
// The information is zeroed first, so after a failure its handles are null. After a success the
// caller owns both the process and the thread handle and has to close them.
BOOL Start(const WCHAR* name, WCHAR* commandLine, PROCESS_INFORMATION& information) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    information = PROCESS_INFORMATION{};
    SetLastError(0);
    return CreateProcessW(name, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &information);
}

void ProcessErrors() {
    Out("== programs that cannot start");
    // A file that is no program, a missing one, one in a missing folder.
    const WCHAR* programs[] = {OldFile, W("kernel-probe\\missing.exe"), W("kernel-probe\\none\\program.exe")};
    // OldFile is the one FileErrors left behind, so that function has to run earlier; otherwise
    // the first row would merely repeat the case of a missing file.
    for (const WCHAR* name : programs) {
        WCHAR commandLine[] = W("");
        PROCESS_INFORMATION information;
        Out("CreateProcessW(%s) = %s", Text(name).c_str(),
            Succeeded(Start(name, commandLine, information)).c_str());
    }
}

void Handles() {
    Out("== handles closed twice or never issued");
    // Depends on FileErrors having left OldFile in place and closed. The handle's value is
    // deliberately kept after it is closed, for the calls that follow.
    HANDLE file = Open(OldFile, OPEN_EXISTING);
    Out("CloseHandle(a file) = %s", Succeeded(CloseHandle(file)).c_str());
    SetLastError(0);
    // Nothing is opened between the two closings. A newly issued handle could take over the old
    // value, and then this call would close that one and succeed.
    Out("  again = %s", Succeeded(CloseHandle(file)).c_str());
    SetLastError(0);
    DWORD size = GetFileSize(file, nullptr);
    Out("  GetFileSize = %lx, error %lu", static_cast<unsigned long>(size),
        static_cast<unsigned long>(GetLastError()));
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(W("kernel-probe\\*"), &found);
    // A second FindClose is left out: the reference answers it from the listing it has freed, which defines
    // no answer.
    Out("FindClose(a listing) = %s", Succeeded(FindClose(find)).c_str());
    // An array and not a pointer to the literal, for the reason given at Start: the command line
    // has to be writable.
    WCHAR commandLine[] = PROBE_QUIET_ARGUMENTS;
    PROCESS_INFORMATION started;
    Out("CreateProcessW(a program that ends at once) = %s",
        Succeeded(Start(PROBE_QUIET_PROGRAM, commandLine, started)).c_str());
    // Waits until the program has ended, so the later answers don't depend on how long it runs. A
    // result of 0 means that the process object was signalled.
    Out("  WaitForSingleObject(its process) = %lx",
        static_cast<unsigned long>(WaitForSingleObject(started.hProcess, INFINITE)));
    // The thread and the process have separate handles. Closing one leaves the other valid, which
    // is why the process handle can still be closed with success in the next line.
    Out("  CloseHandle(its thread) = %s", Succeeded(CloseHandle(started.hThread)).c_str());
    Out("  CloseHandle(its process) = %s", Succeeded(CloseHandle(started.hProcess)).c_str());
    SetLastError(0);
    Out("  again = %s", Succeeded(CloseHandle(started.hProcess)).c_str());
    SetLastError(0);
    // A timeout of 0 makes this a mere query, so a system that took the closed handle for a valid
    // one could not block the probe here.
    DWORD waited = WaitForSingleObject(started.hProcess, 0);
    Out("  WaitForSingleObject = %lx, error %lu", static_cast<unsigned long>(waited),
        static_cast<unsigned long>(GetLastError()));
    // Made up from a number and not received from any call, so it tests a value unknown to the
    // system, as against one that was valid earlier.
    HANDLE neverIssued = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x7f7f7f0));
    SetLastError(0);
    Out("CloseHandle(a handle never issued) = %s", Succeeded(CloseHandle(neverIssued)).c_str());
    SetLastError(0);
    waited = WaitForSingleObject(neverIssued, 0);
    Out("  WaitForSingleObject = %lx, error %lu", static_cast<unsigned long>(waited),
        static_cast<unsigned long>(GetLastError()));
    SetLastError(0);
    size = GetFileSize(neverIssued, nullptr);
    Out("  GetFileSize = %lx, error %lu", static_cast<unsigned long>(size),
        static_cast<unsigned long>(GetLastError()));
    SetLastError(0);
    Out("CloseHandle(NULL) = %s", Succeeded(CloseHandle(nullptr)).c_str());
    SetLastError(0);
    Out("FindClose(NULL) = %s", Succeeded(FindClose(nullptr)).c_str());
}

// The time a Sleep lets pass shows in the timers that come due meanwhile.
void Sleeping() {
    Out("== Sleep");
    // Empties the queue first, so the message found below can't stem from an earlier sequence.
    Pump();
    SetTimer(parent, 24, 20, nullptr);
    // Three intervals of 20 ms pass without a look at the queue. They don't pile up: at most one
    // WM_TIMER is waiting, and one is enough for the answer.
    Sleep(60);
    MSG msg;
    // The filter accepts timer messages of the parent alone, and the message is examined without
    // being dispatched. The id is read only if PeekMessageW returned true, since msg is not filled
    // in otherwise.
    BOOL due = PeekMessageW(&msg, parent, WM_TIMER, WM_TIMER, PM_REMOVE);
    Out("a 20 ms timer is due after Sleep(60): %s", due && msg.wParam == 24 ? "yes" : "no");
    KillTimer(parent, 24);
}

// ---- windows: classes, the subclass chain, window data, visibility, placement, text, message order

bool logClassMessages = false;
// Set by ClassProc after it has killed its timer; Timers runs the message loop until then.
bool classTimerTicked = false;
// The end of the subclass chain on the probe window and the plain procedure of the other
// ProbeWindow children. Sizes and moves are logged only while Placement asks for them, and
// messages from WM_USER on whenever they arrive.
LRESULT CALLBACK ClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (logClassMessages && (message == WM_MOVE || message == WM_SIZE))
        Out("  class %s %s (%d, %d)", NameOf(window).c_str(), MessageName(message).c_str(),
            static_cast<int>(static_cast<short>(LOWORD(lParam))),
            static_cast<int>(static_cast<short>(HIWORD(lParam))));
    if (message == WM_TIMER) {
        Out("  class %s WM_TIMER id=%d", NameOf(window).c_str(), static_cast<int>(wParam));
        // The timer is killed in its own first tick, so it reports once and can't add lines to
        // later sequences.
        Out("  KillTimer(%d) = %s", static_cast<int>(wParam), Nonzero(KillTimer(window, wParam)));
        classTimerTicked = true;
        return 0;
    }
    if (message >= WM_USER && message < WM_USER + 100) {
        Out("  class %s %s", NameOf(window).c_str(), MessageName(message).c_str());
        // The base on which the subclasses add their marks. A window without subclasses answers
        // 100, and the probe window with both of them 100 + 1 + 10 = 111.
        return 100;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// What SetWindowLongPtrW returned when the subclass was installed. A window procedure gets no
// argument of its own for this, so each link needs a variable, and each can serve just one window
// at a time.
WNDPROC firstPrevious = nullptr;
WNDPROC secondPrevious = nullptr;

// A link of the subclass chain: logs the probe's own messages around the previous procedure and adds its
// mark to the result, so the result shows which links it passed.
LRESULT ChainLink(const char* name, WNDPROC previous, LRESULT mark, HWND window, UINT message, WPARAM wParam,
                  LPARAM lParam) {
    // The same hundred messages that ClassProc logs. Others pass unlogged and with their result
    // unchanged, because a mark added to a system message's result would alter its meaning.
    bool log = message >= WM_USER && message < WM_USER + 100;
    if (log)
        Out("  %s subclass %s enter", name, MessageName(message).c_str());
    // Called through CallWindowProcW because the value obtained from SetWindowLongPtrW may be a
    // handle that stands for a procedure and not an address that can be called directly.
    LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
    // Prints the result as received, before this link adds its mark. For the chain of two, "first"
    // leaves with 100 and "second" with 101, and the sender gets 111.
    if (log)
        Out("  %s subclass %s leave = %lld", name, MessageName(message).c_str(), Num(result));
    return log ? result + mark : result;
}

LRESULT CALLBACK FirstSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ChainLink("first", firstPrevious, 1, window, message, wParam, lParam);
}

LRESULT CALLBACK SecondSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ChainLink("second", secondPrevious, 10, window, message, wParam, lParam);
}

// Fields not set here stay zero, so such a class has no extra bytes and takes no double clicks.
// Callers may still change the structure before they register it. The brush made here belongs to
// the class from its registration on and is not deleted by the probe.
WNDCLASSW ProbeClass(const WCHAR* name, WNDPROC proc) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = CreateSolidBrush(RGB(255, 255, 255));
    wc.lpszClassName = name;
    return wc;
}

// Created in Classes and kept for the rest of the run. Both subclasses stay on it, so the messages
// from WM_USER on in later sequences are traced through all three procedures.
HWND probeWindow = nullptr;

void Classes() {
    Out("== classes and the subclass chain");
    WNDCLASSW wc = ProbeClass(W("ProbeWindow"), ClassProc);
    Out("RegisterClassW first = %s", Nonzero(RegisterClassW(&wc)));
    // The name is taken by now, so this registration should fail and give 0. The structure is the
    // same one as before, which leaves the name as the sole difference in circumstances.
    Out("RegisterClassW again = %s", Nonzero(RegisterClassW(&wc)));
    // Created without WS_VISIBLE, because Placement starts by showing a hidden window.
    probeWindow = Named(CreateWindowExW(0, W("ProbeWindow"), W(""), WS_CHILD, 10, 10, 50, 40, parent, nullptr,
                                        GetModuleHandleW(nullptr), nullptr),
                        "probe");
    Out("CreateWindowExW = %s", NameOf(probeWindow).c_str());
    LONG_PTR proc = GetWindowLongPtrW(probeWindow, GWLP_WNDPROC);
    Out("GWLP_WNDPROC is the class procedure = %d", proc == reinterpret_cast<LONG_PTR>(ClassProc));
    // Returns the procedure that was in place before. The second installation gets FirstSubclass
    // in the same way, so messages run from the newest link to the oldest and then to the class.
    firstPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(probeWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FirstSubclass)));
    Out("first SetWindowLongPtrW returned the class procedure = %d", firstPrevious == ClassProc);
    secondPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(probeWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SecondSubclass)));
    Out("second SetWindowLongPtrW returned the first subclass = %d", secondPrevious == FirstSubclass);
    // Stands in a line of its own because the send below is evaluated before its Out prints: the
    // enter and leave lines come between this label and the result.
    Out("SendMessageW(WM_USER+5)");
    Out("  = %lld", Num(Send(probeWindow, WM_USER + 5, 0, 0)));

    Out("GWLP_USERDATA initially = %lld", Num(GetWindowLongPtrW(probeWindow, GWLP_USERDATA)));
    // On 64-bit builds the value is shifted by 12 to 0x12345678000, which needs more than 32 bits,
    // so a system that stores just the lower half is found out. On 32-bit builds the shift is 0.
    LONG_PTR data = static_cast<LONG_PTR>(0x12345678) << (sizeof(LONG_PTR) > 4 ? 12 : 0);
    Out("SetWindowLongPtrW(GWLP_USERDATA) = %lld", Num(SetWindowLongPtrW(probeWindow, GWLP_USERDATA, data)));
    Out("GetWindowLongPtrW(GWLP_USERDATA) is it = %d", GetWindowLongPtrW(probeWindow, GWLP_USERDATA) == data);

    HWND button = Child(W("BUTTON"), BS_PUSHBUTTON, 0, 0, 10, 10, "button0");
    Out("BUTTON's GWLP_WNDPROC = %s", Nonzero(GetWindowLongPtrW(button, GWLP_WNDPROC)));
    DestroyWindow(button);
}

// The outer rectangle is in screen coordinates, so its corner is converted to the parent's client
// area; this takes the position of the parent out of the trace. The size needs no conversion. A
// client rectangle starts at (0, 0), so its right and bottom are the width and height.
void RectInParent(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    POINT corner = {rect.left, rect.top};
    ScreenToClient(parent, &corner);
    RECT client;
    GetClientRect(window, &client);
    Out("  at (%ld, %ld) size %ldx%ld client %ldx%ld", static_cast<long>(corner.x),
        static_cast<long>(corner.y), static_cast<long>(rect.right - rect.left),
        static_cast<long>(rect.bottom - rect.top), static_cast<long>(client.right),
        static_cast<long>(client.bottom));
}

void Placement() {
    Out("== visibility and placement");
    // ShowWindow returns whether the window was visible before, not whether the call succeeded.
    // The first call on the hidden window thus gives 0 and the second a nonzero value.
    Out("ShowWindow(SW_SHOW) of a hidden window = %s", Nonzero(ShowWindow(probeWindow, SW_SHOW)));
    Out("ShowWindow(SW_SHOW) again = %s", Nonzero(ShowWindow(probeWindow, SW_SHOW)));
    Out("IsWindowVisible = %s", Nonzero(IsWindowVisible(probeWindow)));
    Out("ShowWindow(SW_HIDE) = %s", Nonzero(ShowWindow(probeWindow, SW_HIDE)));
    Out("ShowWindow(SW_HIDE) again = %s", Nonzero(ShowWindow(probeWindow, SW_HIDE)));
    // Shown again before logging begins, so the moves and sizes in the trace belong to the
    // SetWindowPos calls alone.
    ShowWindow(probeWindow, SW_SHOW);
    logClassMessages = true;
    Out("SetWindowPos(30, 40, SWP_NOSIZE|SWP_NOZORDER)");
    // The flags make the call ignore the zero size and the null insertion point, so only the
    // position changes. The next call does the reverse and passes a position that is ignored.
    Out("  = %s", Nonzero(SetWindowPos(probeWindow, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER)));
    RectInParent(probeWindow);
    Out("SetWindowPos(70x60, SWP_NOMOVE|SWP_NOZORDER)");
    Out("  = %s", Nonzero(SetWindowPos(probeWindow, nullptr, 0, 0, 70, 60, SWP_NOMOVE | SWP_NOZORDER)));
    RectInParent(probeWindow);
    LONG_PTR style = GetWindowLongW(probeWindow, GWL_STYLE);
    Out("GWL_STYLE = 0x%lx", static_cast<unsigned long>(style));
    // SetWindowLongW returns the old style. A changed border style does not by itself recompute
    // the client area, so the rectangle is printed here and again after the SetWindowPos that
    // follows.
    Out("SetWindowLongW(GWL_STYLE, with WS_BORDER) = 0x%lx",
        static_cast<unsigned long>(SetWindowLongW(probeWindow, GWL_STYLE, style | WS_BORDER)));
    RectInParent(probeWindow);
    Out("SetWindowPos(0x37)");
    Out("  = %s", Nonzero(SetWindowPos(probeWindow, nullptr, 0, 0, 0, 0, 0x37)));
    RectInParent(probeWindow);
    logClassMessages = false;
    Out("GWL_STYLE = 0x%lx", static_cast<unsigned long>(GetWindowLongW(probeWindow, GWL_STYLE)));
}

void WindowTexts() {
    Out("== window text");
    const WCHAR* texts[] = {W("Hello"), W("\x041f\x0443\x0441\x043a"), W("")};
    for (const WCHAR* text : texts) {
        Out("SetWindowTextW(%s) = %s", Text(text).c_str(), Nonzero(SetWindowTextW(probeWindow, text)));
        Out("  GetWindowTextLengthW = %d", GetWindowTextLengthW(probeWindow));
        Out("  GetWindowTextW = %s", WindowText(probeWindow).c_str());
    }
    SetWindowTextW(probeWindow, W("Hello"));
    // The 'x' filling shows whether the call ends the text itself. A capacity of 3 includes the
    // zero, so "Hello" becomes 'He' with a length of 2.
    WCHAR buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 0};
    int length = GetWindowTextW(probeWindow, buffer, 3);
    Out("GetWindowTextW into 3 = %d %s", length, Text(buffer).c_str());
}

void MessageOrder() {
    Out("== sent and posted");
    // Posted messages wait in the queue, while a sent one goes straight to the procedure. The
    // expected order is therefore 3 before the pump, then 1 and 2 during it.
    PostMessageW(probeWindow, WM_USER + 1, 0, 0);
    PostMessageW(probeWindow, WM_USER + 2, 0, 0);
    Out("posted WM_USER+1, WM_USER+2; sending WM_USER+3");
    Send(probeWindow, WM_USER + 3, 0, 0);
    Out("pumping");
    Pump();
}

void WindowExtraBytes() {
    Out("== window extra bytes");
    WNDCLASSW wc = ProbeClass(W("ProbeExtra"), DefWindowProcW);
    // Twelve bytes make room for three 32-bit values, at offsets 0, 4 and 8.
    wc.cbWndExtra = 12;
    RegisterClassW(&wc);
    HWND window = Named(CreateWindowExW(0, W("ProbeExtra"), W(""), WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                                        GetModuleHandleW(nullptr), nullptr),
                        "extra");
    SetWindowLongW(window, 8, 0x11111111);
    Out("SetWindowLongW(4) = 0x%lx", static_cast<unsigned long>(SetWindowLongW(window, 4, 0x22222222)));
    Out("GetWindowLongW(8) = 0x%lx, (4) = 0x%lx, (0) = 0x%lx",
        static_cast<unsigned long>(static_cast<DWORD>(GetWindowLongW(window, 8))),
        static_cast<unsigned long>(static_cast<DWORD>(GetWindowLongW(window, 4))),
        static_cast<unsigned long>(static_cast<DWORD>(GetWindowLongW(window, 0))));
    // A return of 0 may be an old value of 0 as well as a failure. Only an error cleared
    // beforehand tells the two apart.
    SetLastError(0);
    // Four bytes from offset 10 would end at 14, beyond the 12 there are. The next read asks for a
    // pointer-sized value at 8, which on 64-bit builds would end at 16, while on 32-bit ones it
    // fits.
    LONG_PTR result = SetWindowLongW(window, 10, 1);
    Out("SetWindowLongW(10) = %lld, error %lu", Num(result), static_cast<unsigned long>(GetLastError()));
    SetLastError(0);
    result = GetWindowLongPtrW(window, 8);
    Out("GetWindowLongPtrW(8) = %lld, error %lu", Num(result), static_cast<unsigned long>(GetLastError()));
    // On 64-bit builds this writes eight bytes, so it also replaces the value at 4, which becomes
    // 0x33333333 on a little-endian machine; the one at 8 is not touched. On 32-bit builds the
    // cast leaves 0x44444444, and just the first value changes.
    SetWindowLongPtrW(window, 0, static_cast<LONG_PTR>(0x3333333344444444LL));
    Out("after SetWindowLongPtrW(0): GetWindowLongW(4) = 0x%lx, (8) = 0x%lx",
        static_cast<unsigned long>(static_cast<DWORD>(GetWindowLongW(window, 4))),
        static_cast<unsigned long>(static_cast<DWORD>(GetWindowLongW(window, 8))));
    DestroyWindow(window);
}

LRESULT CALLBACK FocusProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (logFocus && (message == WM_SETFOCUS || message == WM_KILLFOCUS))
        Out("  %s %s", NameOf(window).c_str(), MessageName(message).c_str());
    return DefWindowProcW(window, message, wParam, lParam);
}

// The class ProbeFocus is registered by Focus, which must run before this and before Popup is used
// in Activation.
HWND FocusChild(HWND owner, DWORD style, const char* name) {
    return Named(CreateWindowExW(0, W("ProbeFocus"), W(""), WS_CHILD | WS_VISIBLE | style, 0, 0, 20, 20,
                                 owner, nullptr, GetModuleHandleW(nullptr), nullptr),
                 name);
}

void Focus() {
    Out("== focus");
    WNDCLASSW wc = ProbeClass(W("ProbeFocus"), FocusProc);
    RegisterClassW(&wc);
    HWND first = FocusChild(parent, 0, "focus1");
    // Focus is set before logging is switched on, so the trace starts with what hiding the window
    // causes and not with how it got the focus.
    SetFocus(first);
    logFocus = true;
    Out("ShowWindow(SW_HIDE) of the focus window");
    ShowWindow(first, SW_HIDE);
    Out("  GetFocus = %s", NameOf(GetFocus()).c_str());
    // Puts the window back into the state it had before it was hidden, so destruction is tested on
    // a window that again holds the focus. These steps are logged too.
    ShowWindow(first, SW_SHOW);
    SetFocus(first);
    Out("DestroyWindow of the focus window");
    DestroyWindow(first);
    Out("  GetFocus = %s", NameOf(GetFocus()).c_str());
    HWND disabled = FocusChild(parent, WS_DISABLED, "disabled");
    Out("SetFocus(disabled) = %s, GetFocus = %s", NameOf(SetFocus(disabled)).c_str(),
        NameOf(GetFocus()).c_str());
    // This window is enabled itself, but its parent is not. The case shows whether SetFocus looks
    // at the ancestors or just at the window it is given.
    HWND inner = FocusChild(disabled, 0, "inside disabled");
    Out("SetFocus(child of disabled) = %s, GetFocus = %s", NameOf(SetFocus(inner)).c_str(),
        NameOf(GetFocus()).c_str());
    // Logging ends before the cleanup. Destroying the disabled window takes its child along.
    logFocus = false;
    DestroyWindow(disabled);
}

HWND Popup(const char* name) {
    // Placed at x = 330, to the right of the parent, which is 320 wide, so the popups don't cover
    // it.
    return Named(CreateWindowExW(0, W("ProbeFocus"), W("Popup"), WS_POPUP | WS_VISIBLE, 330, 0, 40, 40,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr),
                 name);
}

void Activation() {
    Out("== activation");
    HWND first = Popup("popup1");
    HWND second = Popup("popup2");
    // Activation may be settled through queued messages, so they are handled before the active
    // window is asked for. The same is done after each destruction.
    Pump();
    Out("GetActiveWindow = %s", NameOf(GetActiveWindow()).c_str());
    DestroyWindow(second);
    Pump();
    Out("after destroying it: GetActiveWindow = %s", NameOf(GetActiveWindow()).c_str());
    DestroyWindow(first);
    Pump();
    Out("after destroying popup1: GetActiveWindow = %s, GetFocus = %s", NameOf(GetActiveWindow()).c_str(),
        NameOf(GetFocus()).c_str());
}

void ClientArea(const char* what, const WCHAR* className, DWORD style, DWORD exStyle) {
    HWND window = Named(CreateWindowExW(exStyle, className, W(""), WS_CHILD | WS_VISIBLE | style, 10, 10, 100,
                                        60, parent, nullptr, GetModuleHandleW(nullptr), nullptr),
                        what);
    Out("%s:", what);
    RectInParent(window);
    Out("  GWL_EXSTYLE = 0x%lx", static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)));
    RECT rect;
    GetWindowRect(window, &rect);
    // Offsets within a window of 100 by 60. (93, 20) lies 7 pixels from the right edge and (40,
    // 55) 5 from the bottom, where a scroll bar would be if the window has one.
    const struct {
        const char* where;
        int x, y;
    } points[] = {
        {"the middle", 50, 30}, {"a corner", 0, 0}, {"the right edge", 93, 20}, {"the bottom edge", 40, 55}};
    // WM_NCHITTEST takes screen coordinates, so the window's own corner is added to each offset.
    // The result is the code of the part that was hit.
    for (const auto& point : points)
        Out("  WM_NCHITTEST at %s = %lld", point.where,
            Num(Send(window, WM_NCHITTEST, 0, MAKELPARAM(rect.left + point.x, rect.top + point.y))));
    DestroyWindow(window);
}

// The box is too low for ten entries. With 0, 1 and 10 of them the trace shows whether the scroll
// bar takes room from the start or only when it is needed.
void ListClientArea(int entries) {
    HWND box =
        Child(W("LISTBOX"), LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, 200, 10, 25, 35, "section list");
    for (int i = 0; i < entries; ++i)
        Send(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W("entry")));
    Pump();
    // The client area is read after the queue has been emptied, so a change of the scroll bar that
    // was put off is already counted. The style bit is read from the window because a list box may
    // switch it as the bar comes and goes.
    RECT client;
    GetClientRect(box, &client);
    Out("a 25x35 list box with %d entries: client %ldx%ld, WS_VSCROLL %s", entries,
        static_cast<long>(client.right), static_cast<long>(client.bottom),
        Nonzero(GetWindowLongW(box, GWL_STYLE) & WS_VSCROLL));
    DestroyWindow(box);
}

void ClientAreas() {
    Out("== client areas");
    ClientArea("WS_VSCROLL", W("ProbeWindow"), WS_VSCROLL, 0);
    ClientArea("WS_HSCROLL", W("ProbeWindow"), WS_HSCROLL, 0);
    ClientArea("both scroll bars and WS_BORDER", W("ProbeWindow"), WS_VSCROLL | WS_HSCROLL | WS_BORDER, 0);
    ClientArea("WS_EX_CLIENTEDGE", W("ProbeWindow"), 0, WS_EX_CLIENTEDGE);
    ClientArea("WS_EX_STATICEDGE", W("ProbeWindow"), 0, WS_EX_STATICEDGE);
    ClientArea("WS_EX_DLGMODALFRAME", W("ProbeWindow"), 0, WS_EX_DLGMODALFRAME);
    ClientArea("WS_BORDER and WS_EX_CLIENTEDGE", W("ProbeWindow"), WS_BORDER, WS_EX_CLIENTEDGE);
    ClientArea("a progress bar", W("msctls_progress32"), 0, 0);
    for (int entries : {0, 1, 10})
        ListClientArea(entries);
}

void DoubleClickClasses() {
    Out("== classes that take double clicks");
    for (const WCHAR* name : {W("BUTTON"), W("STATIC"), W("EDIT"), W("LISTBOX"), W("SCROLLBAR")}) {
        // Zeroed for each name, so a class that isn't found reports CS_DBLCLKS as 0 instead of the
        // previous class's answer.
        WNDCLASSW wc = {};
        BOOL found = GetClassInfoW(nullptr, name, &wc);
        Out("%s: found %s, CS_DBLCLKS %s", Text(name).c_str(), Nonzero(found),
            Nonzero(wc.style & CS_DBLCLKS));
    }
}

// The call under test is made while the arguments are evaluated, before this function starts, so
// GetLastError still holds its error. The error is then cleared for the next call, which is why
// the caller has to clear it only once, before the first.
void InvalidWindowCall(const char* call, long long result) {
    Out("%s on a destroyed window = %lld, error %lu", call, result,
        static_cast<unsigned long>(GetLastError()));
    SetLastError(0);
}

void InvalidWindows() {
    Out("== calls on a destroyed window");
    // Not given a name, since it is destroyed at once. No other window is created while the dead
    // handle is in use, because a new one could get the same value.
    HWND gone = CreateWindowExW(0, W("ProbeWindow"), W(""), WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    DestroyWindow(gone);
    SetLastError(0);
    InvalidWindowCall("SendMessageW", Num(Send(gone, WM_USER + 1, 0, 0)));
    InvalidWindowCall("PostMessageW", PostMessageW(gone, WM_USER + 1, 0, 0));
    InvalidWindowCall("SetWindowTextW", SetWindowTextW(gone, W("x")));
    // Filled beforehand, so the line after the call shows whether a failing GetWindowTextW empties
    // the buffer or leaves the old text.
    WCHAR buffer[8] = {'x', 'x', 'x', 0};
    InvalidWindowCall("GetWindowTextW", GetWindowTextW(gone, buffer, 8));
    Out("  the buffer holds %s", Text(buffer).c_str());
    // SetFocus returns a window handle, whose value can't be compared between systems, so it is
    // reduced to 1 or 0.
    InvalidWindowCall("SetFocus", SetFocus(gone) != nullptr);
    InvalidWindowCall("SetTimer", static_cast<long long>(SetTimer(gone, 1, 10, nullptr)));
    InvalidWindowCall("DestroyWindow", DestroyWindow(gone));
}

void ClassErrors() {
    Out("== class and parent errors");
    SetLastError(0);
    // NameOf prints "null" for a creation that failed. One that went through would print
    // "unnamed", as the result is not registered.
    HWND made = CreateWindowExW(0, W("NoSuchClass"), W(""), WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    Out("CreateWindowExW of an unknown class = %s, error %lu", NameOf(made).c_str(),
        static_cast<unsigned long>(GetLastError()));
    HWND gone = CreateWindowExW(0, W("ProbeWindow"), W(""), WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    DestroyWindow(gone);
    SetLastError(0);
    made = CreateWindowExW(0, W("ProbeWindow"), W(""), WS_CHILD, 0, 0, 10, 10, gone, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    Out("CreateWindowExW of a child of a destroyed window = %s, error %lu", NameOf(made).c_str(),
        static_cast<unsigned long>(GetLastError()));
    SetLastError(0);
    made = CreateWindowExW(0, W("ProbeWindow"), W(""), WS_CHILD, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    Out("CreateWindowExW of a child without a parent = %s, error %lu", NameOf(made).c_str(),
        static_cast<unsigned long>(GetLastError()));
    WNDCLASSW wc = ProbeClass(W("ProbeShortLived"), DefWindowProcW);
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, W("ProbeShortLived"), W(""), WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    SetLastError(0);
    // A class can't be unregistered while a window of it exists. The window is destroyed before
    // the second attempt, which should succeed, and the third then meets a class that is no longer
    // known.
    BOOL done = UnregisterClassW(W("ProbeShortLived"), GetModuleHandleW(nullptr));
    Out("UnregisterClassW while a window of it exists = %s, error %lu", Nonzero(done),
        static_cast<unsigned long>(GetLastError()));
    DestroyWindow(window);
    Out("UnregisterClassW after the window = %s",
        Nonzero(UnregisterClassW(W("ProbeShortLived"), GetModuleHandleW(nullptr))));
    SetLastError(0);
    done = UnregisterClassW(W("ProbeShortLived"), GetModuleHandleW(nullptr));
    Out("UnregisterClassW again = %s, error %lu", Nonzero(done), static_cast<unsigned long>(GetLastError()));
}

// ---- multi-line edit: the line operations a line list makes of it

HWND edit = nullptr;

// Asks for two indices beyond the last line, to show how the edit answers a line that isn't there.
// For the text "a", break, "b" there are two lines, and the indices are 0, 3, -1, -1.
void EditState() {
    LRESULT lines = Send(edit, EM_GETLINECOUNT, 0, 0);
    std::string indices;
    for (int i = 0; i <= lines + 1; ++i) {
        indices += ' ';
        indices += std::to_string(Num(Send(edit, EM_LINEINDEX, i, 0)));
    }
    Out("  text %s lines %lld EM_LINEINDEX 0..%lld:%s", WindowText(edit).c_str(), Num(lines), Num(lines + 1),
        indices.c_str());
}

LRESULT LineIndex(int line) {
    LRESULT index = Send(edit, EM_LINEINDEX, line, 0);
    Out("  EM_LINEINDEX(%d) = %lld", line, Num(index));
    return index;
}

// EM_LINELENGTH takes the index of a character, not a line number, and gives the length of the
// line that contains it, without its break. Callers therefore pass it what LineIndex returned.
LRESULT LineLength(LRESULT index) {
    LRESULT length = Send(edit, EM_LINELENGTH, index, 0);
    Out("  EM_LINELENGTH(%lld) = %lld", Num(index), Num(length));
    return length;
}

// With from equal to to nothing is selected, and the text is inserted there. With an empty text
// the selected part is deleted. EditInsert and EditDelete are both built on this.
void Replace(LRESULT from, LRESULT to, const WCHAR* text) {
    Out("  EM_SETSEL(%lld, %lld)", Num(from), Num(to));
    Send(edit, EM_SETSEL, from, to);
    Out("  EM_REPLACESEL(%s)", Text(text).c_str());
    Send(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
    EditState();
}

void EditInsert(int line, const WCHAR* text) {
    Out("insert at line %d: %s", line, Text(text).c_str());
    LRESULT at = LineIndex(line);
    if (at < 0) {
        LRESULT previous = LineIndex(line - 1);
        at = previous + LineLength(previous);
    }
    // Must hold the text, the two characters of the break and the zero, so the text may have up to
    // 29 characters.
    WCHAR withBreak[32];
    int i = 0;
    for (; text[i] != 0; ++i)
        withBreak[i] = text[i];
    withBreak[i] = '\r';
    withBreak[i + 1] = '\n';
    withBreak[i + 2] = 0;
    Replace(at, at, withBreak);
}

void EditDelete(int line) {
    Out("delete line %d", line);
    LRESULT from = LineIndex(line);
    if (from < 0)
        return;
    // Deleting up to the start of the next line removes the break along with the line. The last
    // line has no next one, so it is deleted up to its own end, and the break before it stays.
    LRESULT to = LineIndex(line + 1);
    if (to < 0)
        to = from + LineLength(from);
    Replace(from, to, W(""));
}

void EditGetLine(int line, WORD capacity) {
    WCHAR buffer[16];
    // EM_GETLINE doesn't end the text with a zero, so the filling makes visible where the copying
    // stopped.
    for (WCHAR& c : buffer)
        c = 'X';
    // EM_GETLINE expects the capacity in the first unit of the buffer, so this must come after the
    // filling. A capacity of up to 15 leaves one unit behind the copy that can still be inspected.
    buffer[0] = capacity;
    LRESULT count = Send(edit, EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer));
    std::string got = count > 0 ? Text(buffer, static_cast<int>(count)) : "''";
    // Only a full buffer says something about the character after the line: the count bounds the copy.
    std::string next = count == capacity && count < 16 ? ", next " + Text(buffer + count, 1) : "";
    // For "abcdef" and a capacity of 3 this gives 'abc' and then the filling 'X' if nothing was
    // written beyond it. With a capacity of 0 the unit shown as next is the stored capacity
    // itself.
    Out("EM_GETLINE(%d, capacity %u) = %lld %s%s", line, capacity, Num(count), got.c_str(), next.c_str());
}

void EditSelections() {
    SetWindowTextW(edit, W("abc\r\nde"));
    // The text has 7 characters, including the two of the break. The pairs try a plain range, a
    // reversed one, 0 to -1 for the whole text, an end far beyond the text, and an empty
    // selection.
    const struct { int from, to; } cases[] = {{1, 3}, {3, 1}, {0, -1}, {5, 100}, {2, 2}};
    for (const auto& c : cases) {
        Send(edit, EM_SETSEL, c.from, c.to);
        // Starting values that no case can produce, so they would show if the edit didn't write
        // through the pointers. The returned number packs the same two positions, the start in the
        // low word: 1 and 3 give 0x30001.
        DWORD start = 0xFFFF, end = 0xFFFF;
        LRESULT both =
            Send(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        Out("EM_SETSEL(%d, %d): EM_GETSEL = 0x%llx start %lu end %lu", c.from, c.to, Num(both),
            static_cast<unsigned long>(start), static_cast<unsigned long>(end));
    }
    // The selection covers "bc", so replacing it with "XY" gives "aXY" in the first line. The
    // selection read afterwards tells where the caret was left.
    Send(edit, EM_SETSEL, 1, 3);
    Out("EM_REPLACESEL over (1, 3) with 'XY'");
    Send(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(W("XY")));
    DWORD start = 0, end = 0;
    Send(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    Out("  text %s selection %lu..%lu", WindowText(edit).c_str(), static_cast<unsigned long>(start),
        static_cast<unsigned long>(end));
}

void Type(const char* keys) {
    // Enter reaches an edit as the character 13, not as a line feed, so '\n' is translated. The
    // characters are sent directly, without key presses, so no translation by the message loop is
    // involved.
    for (const char* key = keys; *key != 0; ++key)
        Send(edit, WM_CHAR, static_cast<WPARAM>(*key == '\n' ? VK_RETURN : *key), 1);
}

void EditLinesSequences() {
    Out("== multi-line edit");
    edit = Child(W("EDIT"), ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_TABSTOP, 10, 10, 200, 150,
                 "edit");
    EditState();
    LineLength(0);
    EditInsert(0, W("a"));
    EditInsert(1, W("b"));
    EditInsert(0, W("z"));
    EditInsert(3, W("e"));
    EditDelete(0);
    EditDelete(2);
    EditDelete(5);
    EditGetLine(0, 15);
    EditGetLine(1, 15);
    EditGetLine(0, 0);
    EditGetLine(2, 15);
    EditGetLine(9, 15);
    SetWindowTextW(edit, W("abcdef"));
    // Six characters against a capacity of 3, the case in which the edit has to cut the line.
    EditGetLine(0, 3);
    Out("typed 'a', Enter, 'b' into an empty edit");
    SetWindowTextW(edit, W(""));
    SetFocus(edit);
    Type("a\nb");
    EditState();
    LineLength(LineIndex(1));
    // An index far beyond the end of the text belongs to no line, which shows what EM_LINELENGTH
    // answers then.
    LineLength(100);
    EditInsert(2, W("c"));
    EditSelections();
    DestroyWindow(edit);
}

void EditLimit() {
    Out("== edit limit");
    edit = Child(W("EDIT"), ES_AUTOHSCROLL, 10, 10, 200, 20, "limited edit");
    // "abc" leaves room for two more characters, so a system that inserts what fits ends with
    // "abcde". The last step then meets a full edit. If the edit tells the parent about the limit,
    // the command appears between the label and the text.
    Send(edit, EM_LIMITTEXT, 5, 0);
    SetWindowTextW(edit, W("abc"));
    Send(edit, EM_SETSEL, 3, 3);
    Out("EM_REPLACESEL('defgh') at the end of 'abc', limit 5");
    Send(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(W("defgh")));
    Out("  text %s", WindowText(edit).c_str());
    Out("EM_REPLACESEL('x') into the full edit");
    Send(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(W("x")));
    Out("  text %s", WindowText(edit).c_str());
    DestroyWindow(edit);
}

// ---- list box

HWND list = nullptr;

void ListText(int index) {
    // The 'X' would show if the call reported a length without writing a text. LB_GETTEXT isn't
    // told the size of the buffer, so the entries must stay shorter than it is; the probe's are
    // one character long.
    WCHAR buffer[64] = {'X', 0};
    LRESULT length = Send(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer));
    Out("LB_GETTEXT(%d) = %lld %s", index, Num(length), length >= 0 ? Text(buffer).c_str() : "-");
}

void ListCall(const char* what, UINT message, WPARAM wParam, LPARAM lParam) {
    Out("%s = %lld", what, Num(Send(list, message, wParam, lParam)));
}

// Press and release get separate labels, so the trace shows during which of the two the parent
// hears of the new selection.
void ListClick(int x, int y) {
    Out("click at (%d, %d)", x, y);
    Out("  WM_LBUTTONDOWN");
    Send(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    Out("  WM_LBUTTONUP");
    Send(list, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    Out("  LB_GETCURSEL = %lld", Num(Send(list, LB_GETCURSEL, 0, 0)));
}

void ListBoxSequences() {
    Out("== list box");
    list = Child(W("LISTBOX"), LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, 10, 10, 150, 200,
                 "list");
    ListCall("LB_GETCOUNT", LB_GETCOUNT, 0, 0);
    ListCall("LB_GETCURSEL", LB_GETCURSEL, 0, 0);
    ListCall("LB_ADDSTRING(a)", LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W("a")));
    ListCall("LB_ADDSTRING(b)", LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W("b")));
    ListCall("LB_INSERTSTRING(0, z)", LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(W("z")));
    // An index of -1 appends to the end. The list is then z, a, b, e, so the index 9 that follows
    // lies outside and is refused, while 4 equals the count and is still accepted as the end.
    ListCall("LB_INSERTSTRING(-1, e)", LB_INSERTSTRING, static_cast<WPARAM>(-1),
             reinterpret_cast<LPARAM>(W("e")));
    ListCall("LB_INSERTSTRING(9, q)", LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(W("q")));
    ListCall("LB_INSERTSTRING(4, \\u0444)", LB_INSERTSTRING, 4, reinterpret_cast<LPARAM>(W("\x0444")));
    ListCall("LB_GETCOUNT", LB_GETCOUNT, 0, 0);
    for (int index : {0, 1, 4, 5, -1})
        ListText(index);
    ListCall("LB_GETTEXTLEN(2)", LB_GETTEXTLEN, 2, 0);
    ListCall("LB_DELETESTRING(4)", LB_DELETESTRING, 4, 0);
    ListCall("LB_DELETESTRING(7)", LB_DELETESTRING, 7, 0);
    ListCall("LB_SETCURSEL(1)", LB_SETCURSEL, 1, 0);
    ListCall("LB_GETCURSEL", LB_GETCURSEL, 0, 0);
    // Removes the selection. LB_SETCURSEL returns -1 for this as well as for an error, so the
    // selection is read back in the next line.
    ListCall("LB_SETCURSEL(-1)", LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ListCall("LB_GETCURSEL", LB_GETCURSEL, 0, 0);
    ListCall("LB_SETCURSEL(2)", LB_SETCURSEL, 2, 0);
    ListCall("LB_SETCURSEL(9)", LB_SETCURSEL, 9, 0);
    ListCall("LB_GETCURSEL", LB_GETCURSEL, 0, 0);
    Send(list, LB_SETCURSEL, 0, 0);
    // The height depends on the font, so the trace says just that it is positive, and the clicks
    // are computed from it instead of using fixed pixels.
    LRESULT height = Send(list, LB_GETITEMHEIGHT, 0, 0);
    int lineHeight = static_cast<int>(height);
    Out("LB_GETITEMHEIGHT = %s", Nonzero(height > 0));
    // The middle of the row with index 2: at a height of 16 that is 32 + 8 = 40. The same click is
    // then repeated, to show whether choosing the selected line again is reported.
    ListClick(5, lineHeight * 2 + lineHeight / 2);
    ListClick(5, lineHeight * 2 + lineHeight / 2);
    ListClick(5, lineHeight / 2);
    // The row with index 5 lies below the last entry, since four are left, so this is a click into
    // the empty part of the box.
    ListClick(5, lineHeight * 5 + lineHeight / 2);
    ListCall("LB_RESETCONTENT", LB_RESETCONTENT, 0, 0);
    ListCall("LB_GETCOUNT", LB_GETCOUNT, 0, 0);
    ListCall("LB_GETCURSEL", LB_GETCURSEL, 0, 0);
    ListText(0);
    DestroyWindow(list);
}

void SortedListBox() {
    Out("== sorted list box");
    list = Child(W("LISTBOX"), LBS_SORT | LBS_NOINTEGRALHEIGHT, 10, 10, 150, 200, "sorted");
    // With LBS_SORT the returned index is the place where each entry was sorted in. Mixed upper
    // and lower case shows how the two are ordered against each other.
    for (const WCHAR* text : {W("b"), W("C"), W("a"), W("B"), W("c")})
        Out("LB_ADDSTRING(%s) = %lld", Text(text).c_str(),
            Num(Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))));
    // LB_INSERTSTRING doesn't sort, so "z" stays in front although it belongs at the end. With it
    // the list has the six entries read below.
    ListCall("LB_INSERTSTRING(0, z)", LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(W("z")));
    for (int index = 0; index < 6; ++index)
        ListText(index);
    DestroyWindow(list);
}

void ListBoxDoubleClick() {
    Out("== list box double click");
    list = Child(W("LISTBOX"), LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 10, 10, 150, 200, "list");
    Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W("a")));
    Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W("b")));
    Out("press, release, double click, release on the first line");
    // Three pixels from the top lies within the first line. The double click is sent as a message
    // of its own in place of the second press, as the system would deliver it, so the result
    // doesn't depend on the double-click time.
    Send(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));
    Send(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 3));
    Send(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 3));
    Send(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 3));
    Out("  LB_GETCURSEL = %lld", Num(Send(list, LB_GETCURSEL, 0, 0)));
    // Takes the focus away while the list still exists, so its loss is reported as a step of its
    // own and destruction doesn't have to move the focus.
    SetFocus(parent);
    DestroyWindow(list);
}

// ---- push button: what a subclass sees of a press and a release, and when the parent hears the click

WNDPROC buttonPrevious = nullptr;

// Limits the trace to input, focus, capture and state. Painting and other messages reach the
// subclass as well, but their number and time may vary between systems that otherwise behave
// alike.
bool LoggedButtonMessage(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE ||
           message == WM_CAPTURECHANGED || message == WM_SETFOCUS || message == WM_KILLFOCUS ||
           message == BM_SETSTATE || message == WM_COMMAND;
}

LRESULT CALLBACK ButtonSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    bool log = LoggedButtonMessage(message);
    if (log)
        Out("  subclass %s enter", MessageName(message).c_str());
    // The button sends further messages while it handles a press or a release. They appear nested
    // between the enter and leave lines, which shows what each step sets off and in which order.
    LRESULT result = CallWindowProcW(buttonPrevious, window, message, wParam, lParam);
    if (log)
        Out("  subclass %s leave", MessageName(message).c_str());
    return result;
}

// The state is asked for between press and release and again afterwards. The capture is read last,
// since a button takes the mouse on a press and should have let go of it once released.
void ButtonPress(HWND button, int x, int y) {
    Out("press at (5, 5), release at (%d, %d)", x, y);
    Send(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    Out("  BM_GETSTATE pushed = %d", (Send(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0);
    Send(button, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    Out("  BM_GETSTATE pushed = %d", (Send(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0);
    Out("  GetCapture = %s", NameOf(GetCapture()).c_str());
}

void ButtonSequences() {
    Out("== push button");
    HWND button = Child(W("BUTTON"), BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 80, 30, "button");
    // Subclassed after creation, so the messages of the creation itself are not part of the trace.
    buttonPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonSubclass)));
    // The second press finds the button already focused, so the focus messages of the first should
    // be missing. The third is released at x = 200, outside a button 80 wide, which shows whether
    // a click is reported then.
    ButtonPress(button, 5, 5);
    ButtonPress(button, 5, 5);
    ButtonPress(button, 200, 5);
    SetFocus(parent);
    DestroyWindow(button);
}

void CheckStates() {
    Out("== check boxes and radio buttons");
    const struct {
        const WCHAR* className;
        DWORD style;
        const char* name;
    } kinds[] = {
        {W("BUTTON"), BS_CHECKBOX, "check box"},
        {W("BUTTON"), BS_AUTOCHECKBOX, "auto check box"},
        {W("BUTTON"), BS_RADIOBUTTON, "radio button"},
        {W("BUTTON"), BS_AUTORADIOBUTTON, "auto radio button"},
    };
    for (const auto& kind : kinds) {
        HWND button = Child(kind.className, kind.style, 10, 10, 80, 20, kind.name);
        std::string states;
        // The order sets the mark, clears it, and then tries 2 and 3. The third state belongs to
        // other styles, and 3 is no state at all, so the values read back show how each kind
        // reduces them.
        for (WPARAM check : {1, 0, 2, 3}) {
            Send(button, BM_SETCHECK, check, 0);
            states += ' ';
            states += std::to_string(Num(Send(button, BM_GETCHECK, 0, 0)));
        }
        Out("%s: BM_SETCHECK 1, 0, 2, 3 gives BM_GETCHECK%s", kind.name, states.c_str());
        DestroyWindow(button);
    }
}

// ---- colours: which request each control kind sends its parent when it paints, and whether it paints
// with the brush the parent returns

std::string PixelIs(HWND window, int x, int y, COLORREF expected) {
    // The coordinates are those of the client area. The device context is released before the
    // comparison. A point that can't be read gives an invalid colour, which counts as "another
    // colour".
    HDC dc = GetDC(window);
    COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return pixel == expected ? "the brush" : "another colour";
}

struct ControlKind {
    const WCHAR* className;
    DWORD style;
    const char* name;
};

// Marks the whole client area for repainting with its background erased. UpdateWindow then sends
// WM_PAINT directly instead of waiting for the queue, so painting is done when this returns, and a
// pixel read afterwards is up to date.
void PaintNow(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

void ColorRequests() {
    Out("== colour requests");
    const ControlKind kinds[] = {
        {W("BUTTON"), BS_PUSHBUTTON, "button"},
        {W("STATIC"), SS_LEFT, "static"},
        {W("EDIT"), ES_AUTOHSCROLL, "edit"},
        {W("EDIT"), ES_MULTILINE, "memo"},
        {W("LISTBOX"), LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, "list"},
        {W("SCROLLBAR"), SBS_HORZ, "scrollbar"},
        {W("msctls_progress32"), PBS_SMOOTH, "progress"},
    };
    for (const auto& kind : kinds) {
        HWND control = Child(kind.className, kind.style, 10, 150, 120, 40, kind.name);
        // Compared as a std::string because == on two char pointers would compare addresses. The
        // list gets one entry, so its top row is drawn as an entry while the lower part stays
        // background.
        if (kind.name == std::string("list"))
            Send(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W("a")));
        // Lets the painting caused by the creation finish before the log is emptied, so the
        // recorded requests stem from the forced repaint alone.
        Pump();
        colorRequests.clear();
        logColorRequests = true;
        PaintNow(control);
        Pump();
        logColorRequests = false;
        Out("%s paints:", kind.name);
        for (const auto& request : colorRequests)
            Out("  %s", request.c_str());
        // Two points of a control 120 by 40, both in the middle column: one near the bottom and
        // one near the top, where a first line of text or a first entry would be.
        Out("  background at (60, 35) is %s", PixelIs(control, 60, 35, parentBrushColor).c_str());
        Out("  background at (60, 5) is %s", PixelIs(control, 60, 5, parentBrushColor).c_str());
        DestroyWindow(control);
    }
}

// ---- which window a press at a screen point goes to

void HitTesting() {
    Out("== hit-testing");
    const ControlKind kinds[] = {
        {W("STATIC"), SS_LEFT, "static"},
        {W("STATIC"), SS_LEFT | SS_NOTIFY, "notifying static"},
        {W("BUTTON"), BS_PUSHBUTTON, "button"},
    };
    for (const auto& kind : kinds) {
        HWND control = Child(kind.className, kind.style, 10, 200, 60, 20, kind.name);
        // The centre of a control 60 by 20. A plain static declares itself transparent to hits, so
        // the window behind it is found, whereas one with SS_NOTIFY is found itself.
        POINT point = {30, 10};
        ClientToScreen(control, &point);
        Out("WindowFromPoint over a %s = %s", kind.name, NameOf(WindowFromPoint(point)).c_str());
        DestroyWindow(control);
    }
}

void StaticNotifications() {
    Out("== static notifications");
    const ControlKind kinds[] = {
        {W("STATIC"), SS_LEFT, "static"},
        {W("STATIC"), SS_LEFT | SS_NOTIFY, "notifying static"},
    };
    for (const auto& kind : kinds) {
        HWND control = Child(kind.className, kind.style, 10, 200, 60, 20, kind.name);
        Out("press, release, double click, release on a %s", kind.name);
        // Sent directly to the control and not through a screen position, so even the plain static
        // that hit-testing would pass over receives them. Whether the parent then hears of them
        // depends on SS_NOTIFY.
        Send(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        Send(control, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        Send(control, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
        Send(control, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        DestroyWindow(control);
    }
}

void OverlappingSiblings() {
    Out("== overlapping siblings");
    // The older window covers x from 10 to 70 and the newer from 40 to 100, at the same height.
    // The point (45, 205) thus lies in both, and the answer depends on which one is on top.
    HWND older = Child(W("ProbeWindow"), 0, 10, 200, 60, 20, "older");
    HWND newer = Child(W("ProbeWindow"), 0, 40, 200, 60, 20, "newer");
    POINT point = {45, 205};
    ClientToScreen(parent, &point);
    Out("WindowFromPoint over both = %s", NameOf(WindowFromPoint(point)).c_str());
    // The flags keep position and size, so just the stacking order changes, and the second answer
    // can be compared with the first.
    SetWindowPos(newer, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Out("after SetWindowPos(newer, HWND_TOP) = %s", NameOf(WindowFromPoint(point)).c_str());
    DestroyWindow(newer);
    DestroyWindow(older);
}

// ---- progress bar

void ProgressSequences() {
    Out("== progress bar");
    HWND bar = Child(W("msctls_progress32"), PBS_SMOOTH, 10, 10, 100, 20, "progress");
    // The answer is the previous range, the low limit in the low word and the high one in the high
    // word. The default of 0 to 100 gives 0x640000.
    Out("PBM_SETRANGE32(0, 100) = 0x%llx", Num(Send(bar, PBM_SETRANGE32, 0, 100)));
    Out("PBM_GETRANGE(TRUE) = %lld", Num(Send(bar, PBM_GETRANGE, TRUE, 0)));
    Out("PBM_GETRANGE(FALSE) = %lld", Num(Send(bar, PBM_GETRANGE, FALSE, 0)));
    // PBM_SETPOS returns the position before the call, and PBM_GETPOS then tells what became of
    // the new one. 150 and -5 lie outside the range of 0 to 100.
    for (int position : {50, 150, -5, 100, 50}) {
        LRESULT previous = Send(bar, PBM_SETPOS, position, 0);
        Out("PBM_SETPOS(%d) = %lld, PBM_GETPOS = %lld", position, Num(previous),
            Num(Send(bar, PBM_GETPOS, 0, 0)));
    }
    const COLORREF back = RGB(200, 10, 10);
    // The call returns the colour it replaced, so the second call with the same colour shows
    // whether the first one was stored.
    Out("CCM_SETBKCOLOR = 0x%llx", Num(Send(bar, CCM_SETBKCOLOR, 0, back)));
    Out("CCM_SETBKCOLOR again = 0x%llx", Num(Send(bar, CCM_SETBKCOLOR, 0, back)));
    PaintNow(bar);
    // The bar is 100 wide and stands at 50, so x = 25 falls in the filled half and x = 75 in the
    // background. Here "the brush" in the answer means the background colour just set.
    Out("at 50 of 100: a quarter in is %s, three quarters in is %s", PixelIs(bar, 25, 10, back).c_str(),
        PixelIs(bar, 75, 10, back).c_str());
    Send(bar, PBM_SETPOS, 150, 0);
    PaintNow(bar);
    Out("at 150 of 100: three quarters in is %s", PixelIs(bar, 75, 10, back).c_str());
    Out("PBM_SETRANGE32(0, 200) = 0x%llx, PBM_GETPOS = %lld", Num(Send(bar, PBM_SETRANGE32, 0, 200)),
        Num(Send(bar, PBM_GETPOS, 0, 0)));
    DestroyWindow(bar);
}

void UpDownPress(HWND updown, const char* what) {
    Out("%s", what);
    // In a control 20 by 40 the point (10, 5) is on the upper button. The release follows without
    // messages being read in between, so the repeat timer of a held button can't add steps.
    Send(updown, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    Send(updown, WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    Out("  UDM_GETPOS32 = %lld", Num(Send(updown, UDM_GETPOS32, 0, 0)));
}

void UpDownSequences() {
    Out("== up-down control");
    HWND updown = Child(W("msctls_updown32"), 0, 10, 10, 20, 40, "updown");
    // From 2 the first press leads to the maximum of 3, and the second asks for one step more
    // without wrapping around. Afterwards the range shrinks to 0..1, which leaves the position
    // outside and shows whether it is pulled in.
    Send(updown, UDM_SETRANGE32, 0, 3);
    Send(updown, UDM_SETPOS32, 0, 2);
    logScrolls = true;
    UpDownPress(updown, "press on the upper half at 2 of 0..3");
    UpDownPress(updown, "press on the upper half at the maximum");
    logScrolls = false;
    Out("UDM_SETRANGE32(0, 1)");
    Send(updown, UDM_SETRANGE32, 0, 1);
    Out("  UDM_GETPOS32 = %lld", Num(Send(updown, UDM_GETPOS32, 0, 0)));
    DestroyWindow(updown);
}

// ---- timers

int firstTicks = 0;
// Set once timer 8 has ticked, which ends the loop in Timers.
bool sentinelTicked = false;

void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD) {
    Out("  TimerProc %s %s id=%d", NameOf(window).c_str(), MessageName(message).c_str(),
        static_cast<int>(id));
    // The id is tested before the count is raised, so only ticks of 7 are counted. The first one
    // kills timer 7 and starts 8. The 30 ms until 8 ticks would be enough for further ticks of 7,
    // so a count of 1 shows that the kill took effect.
    if (id == 7 && ++firstTicks == 1) {
        Out("  KillTimer(7) = %s", Nonzero(KillTimer(window, 7)));
        Out("  SetTimer(8, 30) = %lld", Num(SetTimer(window, 8, 30, TimerProc)));
    }
    if (id == 8) {
        Out("  KillTimer(8) = %s", Nonzero(KillTimer(window, 8)));
        sentinelTicked = true;
    }
}

// Reads messages until the condition holds; a bound on the count keeps a broken timer from hanging the probe.
template <typename Done>
void RunUntil(Done done) {
    MSG msg;
    // The condition is tested before each wait, so the loop doesn't block once it holds.
    // GetMessageW waits for a message, so something must still be due, here a timer. A quit
    // message or an error ends the loop too.
    for (int i = 0; i < 1000 && !done() && GetMessageW(&msg, nullptr, 0, 0) > 0; ++i) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Timers() {
    Out("== timers");
    Pump();
    Out("SetTimer(7, 10, TimerProc) = %lld", Num(SetTimer(parent, 7, 10, TimerProc)));
    RunUntil([] { return sentinelTicked; });
    Out("ticks of 7 = %d", firstTicks);
    Out("KillTimer(99) = %s", Nonzero(KillTimer(parent, 99)));
    // TimerProc has already killed this one, so the answer can be compared with that for 99, which
    // was never set.
    Out("KillTimer(7) again = %s", Nonzero(KillTimer(parent, 7)));
    // Without a procedure the tick is sent as WM_TIMER to the window. It passes both subclasses
    // without being logged and reaches ClassProc, which kills the timer and ends the loop below.
    Out("SetTimer(5, 10) without a procedure = %lld", Num(SetTimer(probeWindow, 5, 10, nullptr)));
    RunUntil([] { return classTimerTicked; });
}

int longTicks = 0;
bool shortTicked = false;

// Shared by three timers. 23 ends the wait, and ticks of the other two are counted, which happens
// only if their huge intervals were treated as short ones.
void CALLBACK LongTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    if (id == 23)
        shortTicked = true;
    else
        ++longTicks;
}

// An interval beyond the longest the platform takes, and a negative one, which is the same as an
// unsigned one beyond it.
void LongTimers() {
    Out("== timers longer than the longest");
    Pump();
    // The cast turns -1 into 0xFFFFFFFF, the largest unsigned interval.
    Out("SetTimer(21, -1) = %lld", Num(SetTimer(parent, 21, static_cast<UINT>(-1), LongTimerProc)));
    Out("SetTimer(22, 0x80000000) = %lld", Num(SetTimer(parent, 22, 0x80000000u, LongTimerProc)));
    Out("SetTimer(23, 50) = %lld", Num(SetTimer(parent, 23, 50, LongTimerProc)));
    RunUntil([] { return shortTicked; });
    Out("  ticks of 21 and 22 before the first of 23: %d", longTicks);
    // Timers 21 and 22 would otherwise go on to the end of the run, and 23 would tick every 50 ms
    // in the message loops that follow.
    for (UINT_PTR id : {21, 22, 23})
        KillTimer(parent, id);
}

void TimerZero() {
    Out("== a timer numbered 0");
    // Just whether an id came back is printed, since its value may be chosen by the system. The
    // timer is killed before messages are read again, so it doesn't tick.
    Out("SetTimer(0, 10) = %s", Nonzero(static_cast<LONG_PTR>(SetTimer(parent, 0, 10, nullptr))));
    Out("KillTimer(0) = %s", Nonzero(KillTimer(parent, 0)));
}

// ---- the end of a program: WM_DESTROY posts the quit message, which ends the message loop

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE || message == WM_DESTROY || message == WM_NCDESTROY || message == WM_USER + 9)
        Out("  frame %s", MessageName(message).c_str());
    if (message == WM_DESTROY) {
        // The 3 is the exit code, which arrives as wParam of the quit message. LoopToQuit prints
        // it, and this shows that the loop was ended by this call.
        PostQuitMessage(3);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void LoopToQuit() {
    MSG msg;
    BOOL got = 1;
    // A quit message makes GetMessageW return 0, and it is handed out only when no posted message
    // is left. The last return value is kept in got for the line below.
    for (int i = 0; i < 1000 && (got = GetMessageW(&msg, nullptr, 0, 0)) > 0; ++i)
        DispatchMessageW(&msg);
    Out("  GetMessageW = %d, wParam %lld", got, Num(msg.wParam));
}

void Ending() {
    Out("== ending");
    WNDCLASSW wc = ProbeClass(W("ProbeFrame"), FrameProc);
    RegisterClassW(&wc);
    HWND frame = Named(CreateWindowExW(0, W("ProbeFrame"), W("Frame"), WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                       nullptr, nullptr, GetModuleHandleW(nullptr), nullptr),
                       "frame");
    Out("SendMessageW(WM_DESTROY), then a posted message");
    // Sending WM_DESTROY runs the procedure but doesn't destroy the window, so IsWindow still
    // finds it afterwards. The message posted next comes after the quit request and is
    // nevertheless delivered before it.
    Send(frame, WM_DESTROY, 0, 0);
    PostMessageW(frame, WM_USER + 9, 0, 0);
    LoopToQuit();
    Out("  IsWindow = %s", Nonzero(IsWindow(frame)));
    // DefWindowProcW answers WM_CLOSE by destroying the window, so this time it is really gone.
    // WM_DESTROY asks to quit once more, and the second loop takes that request from the queue
    // before the later sequences run.
    Out("SendMessageW(WM_CLOSE) = %lld", Num(Send(frame, WM_CLOSE, 0, 0)));
    Out("  IsWindow = %s", Nonzero(IsWindow(frame)));
    LoopToQuit();
}

LRESULT CALLBACK TreeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY || message == WM_NCDESTROY)
        Out("  %s %s", NameOf(window).c_str(), MessageName(message).c_str());
    return DefWindowProcW(window, message, wParam, lParam);
}

// Needs the class ProbeTree, registered in DestructionOrder. The name is entered before anything
// is destroyed, and it is what TreeProc prints.
HWND TreeWindow(HWND owner, const char* name) {
    return Named(CreateWindowExW(0, W("ProbeTree"), W(""), WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, owner,
                                 nullptr, GetModuleHandleW(nullptr), nullptr),
                 name);
}

void DestructionOrder() {
    Out("== the order of destruction");
    WNDCLASSW wc = ProbeClass(W("ProbeTree"), TreeProc);
    RegisterClassW(&wc);
    // The tree is root with a and b below it, and a1 and a2 below a. One call destroys it.
    // WM_DESTROY goes from a window down to its children and WM_NCDESTROY reaches the children
    // first, so two levels are needed to tell the order by depth from the order among siblings.
    HWND root = TreeWindow(parent, "root");
    HWND a = TreeWindow(root, "a");
    TreeWindow(a, "a1");
    TreeWindow(a, "a2");
    TreeWindow(root, "b");
    Out("DestroyWindow(root)");
    DestroyWindow(root);
}

void MakeParent() {
    // The brush comes before the window, so a colour request finds it from the first message on.
    parentBrush = CreateSolidBrush(parentBrushColor);
    WNDCLASSW wc = ProbeClass(W("ProbeParent"), ParentProc);
    RegisterClassW(&wc);
    parent = Named(CreateWindowExW(0, W("ProbeParent"), W("Probe"), WS_POPUP | WS_VISIBLE, 0, 0, 320, 320,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr),
                   "parent");
    // Makes the classes of the progress bar and the up-down control available, so it has to run
    // before ClientAreas, ColorRequests and the sequences of those two controls create them.
    InitCommonControls();
}

} // namespace

int main() {
    // The order matters. The parent is needed by the window sequences. Classes registers
    // ProbeWindow and makes the window that Placement, WindowTexts, MessageOrder and Timers go on
    // using. Focus registers the class for Activation. FileErrors leaves the file that
    // ProcessErrors and Handles open.
    MakeParent();
    Classes();
    Placement();
    WindowTexts();
    MessageOrder();
    WindowExtraBytes();
    Focus();
    Activation();
    ClientAreas();
    DoubleClickClasses();
    InvalidWindows();
    ClassErrors();
    EditLinesSequences();
    EditLimit();
    ListBoxSequences();
    SortedListBox();
    ListBoxDoubleClick();
    ButtonSequences();
    CheckStates();
    ColorRequests();
    HitTesting();
    StaticNotifications();
    OverlappingSiblings();
    ProgressSequences();
    UpDownSequences();
    Timers();
    TimerZero();
    LongTimers();
    Ending();
    DestructionOrder();
    CodePages();
    NumberTexts();
    Utf8Decoding();
    CodePageLimits();
    NumberReading();
    RealFormatting();
    FileErrors();
    ProcessErrors();
    Handles();
    // Comes last but still needs the parent window, which is not destroyed by any of the sequences
    // before it.
    Sleeping();
    std::fflush(stdout);
    return 0;
}
