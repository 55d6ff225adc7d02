// Runs a fixed list of window-system sequences and prints what came of each, one line a fact: return
// values, texts, and the messages that reached a parent or a subclass, in order. Handles and addresses are
// printed by the name the probe gave them, so two window systems that behave alike print the same trace.
#include "tests/conformance/ProbePlatform.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// ---- the trace

void Out(const char* format, ...) {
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
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(bytes[i]));
        if (i != 0)
            out += ' ';
        out += hex;
    }
    return out;
}

long long Num(LRESULT result) {
    return static_cast<long long>(result);
}
const char* Nonzero(LONG_PTR value) {
    return value != 0 ? "nonzero" : "0";
}

// ---- names for windows

struct NamedWindow {
    HWND window;
    std::string name;
};
std::vector<NamedWindow> names;

HWND Named(HWND window, const char* name) {
    names.push_back({window, name});
    return window;
}

std::string NameOf(HWND window) {
    if (window == nullptr)
        return "null";
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (it->window == window)
            return it->name;
    return "unnamed";
}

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
const COLORREF parentBrushColor = RGB(10, 200, 30);
HBRUSH parentBrush = nullptr;
bool logColorRequests = false;
std::vector<std::string> colorRequests; // each kind once, in the order of first arrival

bool IsColorRequest(UINT message) {
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        HWND from = reinterpret_cast<HWND>(lParam);
        Out("  parent WM_COMMAND code=0x%x from=%s", static_cast<unsigned>(HIWORD(wParam)),
            NameOf(from).c_str());
        return 0;
    }
    if (IsColorRequest(message)) {
        std::string request = MessageName(message) + " from=" + NameOf(reinterpret_cast<HWND>(lParam)) +
                              " dc=" + Nonzero(static_cast<LONG_PTR>(wParam != 0));
        bool seen = false;
        for (const auto& earlier : colorRequests)
            seen = seen || earlier == request;
        if (logColorRequests && !seen)
            colorRequests.push_back(request);
        return reinterpret_cast<LRESULT>(parentBrush);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND Child(const WCHAR* className, DWORD style, int x, int y, int width, int height, const char* name) {
    HWND window = CreateWindowExW(0, className, W(""), WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                  parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    return Named(window, name);
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(window, message, wParam, lParam);
}

std::string WindowText(HWND window) {
    WCHAR text[256];
    int length = GetWindowTextW(window, text, 256);
    return Text(text, length);
}

// Handles what is queued, without waiting; a bound keeps a system that keeps posting from holding the probe.
void Pump() {
    MSG msg;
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
        int needed = MultiByteToWideChar(c.codePage, 0, c.bytes, -1, nullptr, 0);
        int written = MultiByteToWideChar(c.codePage, 0, c.bytes, -1, wide, 16);
        Out("MultiByteToWideChar(%u) needed=%d written=%d %s", c.codePage, needed, written,
            Text(wide).c_str());
        char narrow[16] = {};
        needed = WideCharToMultiByte(c.codePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
        written = WideCharToMultiByte(c.codePage, 0, wide, -1, narrow, 16, nullptr, nullptr);
        Out("WideCharToMultiByte(%u) needed=%d written=%d %s", c.codePage, needed, written,
            Bytes(narrow, written).c_str());
        written = WideCharToMultiByte(c.codePage, 0, wide, -1, narrow, 3, nullptr, nullptr);
        Out("WideCharToMultiByte(%u) into 3 bytes=%d", c.codePage, written);
    }
    char narrow[8] = {};
    int written = WideCharToMultiByte(1251, 0, W("a\x4e2d"), -1, narrow, 8, nullptr, nullptr);
    Out("WideCharToMultiByte(1251) unrepresentable=%d %s", written, Bytes(narrow, written).c_str());
}

void NumberTexts() {
    Out("== numbers and texts");
    const WCHAR* numbers[] = {W("123"), W("  -45x"),     W("+7"),         W("abc"),
                              W(""),    W("2147483648"), W("-2147483649")};
    for (const WCHAR* text : numbers)
        Out("_wtol(%s) = %ld", Text(text).c_str(), static_cast<long>(_wtol(text)));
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
        WCHAR buffer[64];
        int length = ProbeFormat(buffer, W("%f"), value);
        Out("swprintf(%%f, %g) = %d %s", value, length, Text(buffer).c_str());
    }
    const WCHAR* texts[] = {W("ABC Def"), W("1AX"), W("\x041f\x0423\x0421\x041a.EXE"), W("\x00c0\x0401")};
    for (const WCHAR* text : texts) {
        WCHAR buffer[32];
        int i = 0;
        for (; text[i] != 0; ++i)
            buffer[i] = text[i];
        buffer[i] = 0;
        Out("_wcslwr(%s) = %s", Text(text).c_str(), Text(_wcslwr(buffer)).c_str());
    }
}

// ---- windows: classes, the subclass chain, window data, visibility, placement, text, message order

bool logClassMessages = false;
bool classTimerTicked = false;
LRESULT CALLBACK ClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (logClassMessages && (message == WM_MOVE || message == WM_SIZE))
        Out("  class %s %s (%d, %d)", NameOf(window).c_str(), MessageName(message).c_str(),
            static_cast<int>(static_cast<short>(LOWORD(lParam))),
            static_cast<int>(static_cast<short>(HIWORD(lParam))));
    if (message == WM_TIMER) {
        Out("  class %s WM_TIMER id=%d", NameOf(window).c_str(), static_cast<int>(wParam));
        Out("  KillTimer(%d) = %s", static_cast<int>(wParam), Nonzero(KillTimer(window, wParam)));
        classTimerTicked = true;
        return 0;
    }
    if (message >= WM_USER && message < WM_USER + 100) {
        Out("  class %s %s", NameOf(window).c_str(), MessageName(message).c_str());
        return 100;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

WNDPROC firstPrevious = nullptr;
WNDPROC secondPrevious = nullptr;

// A link of the subclass chain: logs the probe's own messages around the previous procedure and adds its
// mark to the result, so the result shows which links it passed.
LRESULT ChainLink(const char* name, WNDPROC previous, LRESULT mark, HWND window, UINT message, WPARAM wParam,
                  LPARAM lParam) {
    bool log = message >= WM_USER && message < WM_USER + 100;
    if (log)
        Out("  %s subclass %s enter", name, MessageName(message).c_str());
    LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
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

WNDCLASSW ProbeClass(const WCHAR* name, WNDPROC proc) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = CreateSolidBrush(RGB(255, 255, 255));
    wc.lpszClassName = name;
    return wc;
}

HWND probeWindow = nullptr;

void Classes() {
    Out("== classes and the subclass chain");
    WNDCLASSW wc = ProbeClass(W("ProbeWindow"), ClassProc);
    Out("RegisterClassW first = %s", Nonzero(RegisterClassW(&wc)));
    Out("RegisterClassW again = %s", Nonzero(RegisterClassW(&wc)));
    probeWindow = Named(CreateWindowExW(0, W("ProbeWindow"), W(""), WS_CHILD, 10, 10, 50, 40, parent, nullptr,
                                        GetModuleHandleW(nullptr), nullptr),
                        "probe");
    Out("CreateWindowExW = %s", NameOf(probeWindow).c_str());
    LONG_PTR proc = GetWindowLongPtrW(probeWindow, GWLP_WNDPROC);
    Out("GWLP_WNDPROC is the class procedure = %d", proc == reinterpret_cast<LONG_PTR>(ClassProc));
    firstPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(probeWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FirstSubclass)));
    Out("first SetWindowLongPtrW returned the class procedure = %d", firstPrevious == ClassProc);
    secondPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(probeWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SecondSubclass)));
    Out("second SetWindowLongPtrW returned the first subclass = %d", secondPrevious == FirstSubclass);
    Out("SendMessageW(WM_USER+5)");
    Out("  = %lld", Num(Send(probeWindow, WM_USER + 5, 0, 0)));

    Out("GWLP_USERDATA initially = %lld", Num(GetWindowLongPtrW(probeWindow, GWLP_USERDATA)));
    LONG_PTR data = static_cast<LONG_PTR>(0x12345678) << (sizeof(LONG_PTR) > 4 ? 12 : 0);
    Out("SetWindowLongPtrW(GWLP_USERDATA) = %lld", Num(SetWindowLongPtrW(probeWindow, GWLP_USERDATA, data)));
    Out("GetWindowLongPtrW(GWLP_USERDATA) is it = %d", GetWindowLongPtrW(probeWindow, GWLP_USERDATA) == data);

    HWND button = Child(W("BUTTON"), BS_PUSHBUTTON, 0, 0, 10, 10, "button0");
    Out("BUTTON's GWLP_WNDPROC = %s", Nonzero(GetWindowLongPtrW(button, GWLP_WNDPROC)));
    DestroyWindow(button);
}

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
    Out("ShowWindow(SW_SHOW) of a hidden window = %s", Nonzero(ShowWindow(probeWindow, SW_SHOW)));
    Out("ShowWindow(SW_SHOW) again = %s", Nonzero(ShowWindow(probeWindow, SW_SHOW)));
    Out("IsWindowVisible = %s", Nonzero(IsWindowVisible(probeWindow)));
    Out("ShowWindow(SW_HIDE) = %s", Nonzero(ShowWindow(probeWindow, SW_HIDE)));
    Out("ShowWindow(SW_HIDE) again = %s", Nonzero(ShowWindow(probeWindow, SW_HIDE)));
    ShowWindow(probeWindow, SW_SHOW);
    logClassMessages = true;
    Out("SetWindowPos(30, 40, SWP_NOSIZE|SWP_NOZORDER)");
    Out("  = %s", Nonzero(SetWindowPos(probeWindow, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER)));
    RectInParent(probeWindow);
    Out("SetWindowPos(70x60, SWP_NOMOVE|SWP_NOZORDER)");
    Out("  = %s", Nonzero(SetWindowPos(probeWindow, nullptr, 0, 0, 70, 60, SWP_NOMOVE | SWP_NOZORDER)));
    RectInParent(probeWindow);
    LONG_PTR style = GetWindowLongW(probeWindow, GWL_STYLE);
    Out("GWL_STYLE = 0x%lx", static_cast<unsigned long>(style));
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
    WCHAR buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 0};
    int length = GetWindowTextW(probeWindow, buffer, 3);
    Out("GetWindowTextW into 3 = %d %s", length, Text(buffer).c_str());
}

void MessageOrder() {
    Out("== sent and posted");
    PostMessageW(probeWindow, WM_USER + 1, 0, 0);
    PostMessageW(probeWindow, WM_USER + 2, 0, 0);
    Out("posted WM_USER+1, WM_USER+2; sending WM_USER+3");
    Send(probeWindow, WM_USER + 3, 0, 0);
    Out("pumping");
    Pump();
}

// ---- multi-line edit: the line operations a line list makes of it

HWND edit = nullptr;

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

LRESULT LineLength(LRESULT index) {
    LRESULT length = Send(edit, EM_LINELENGTH, index, 0);
    Out("  EM_LINELENGTH(%lld) = %lld", Num(index), Num(length));
    return length;
}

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
    LRESULT to = LineIndex(line + 1);
    if (to < 0)
        to = from + LineLength(from);
    Replace(from, to, W(""));
}

void EditGetLine(int line, WORD capacity) {
    WCHAR buffer[16];
    for (WCHAR& c : buffer)
        c = 'X';
    buffer[0] = capacity;
    LRESULT count = Send(edit, EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer));
    std::string got = count > 0 ? Text(buffer, static_cast<int>(count)) : "''";
    // Only a full buffer says something about the character after the line: the count bounds the copy.
    std::string next = count == capacity && count < 16 ? ", next " + Text(buffer + count, 1) : "";
    Out("EM_GETLINE(%d, capacity %u) = %lld %s%s", line, capacity, Num(count), got.c_str(), next.c_str());
}

void EditSelections() {
    SetWindowTextW(edit, W("abc\r\nde"));
    const struct { int from, to; } cases[] = {{1, 3}, {3, 1}, {0, -1}, {5, 100}, {2, 2}};
    for (const auto& c : cases) {
        Send(edit, EM_SETSEL, c.from, c.to);
        DWORD start = 0xFFFF, end = 0xFFFF;
        LRESULT both =
            Send(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        Out("EM_SETSEL(%d, %d): EM_GETSEL = 0x%llx start %lu end %lu", c.from, c.to, Num(both),
            static_cast<unsigned long>(start), static_cast<unsigned long>(end));
    }
    Send(edit, EM_SETSEL, 1, 3);
    Out("EM_REPLACESEL over (1, 3) with 'XY'");
    Send(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(W("XY")));
    DWORD start = 0, end = 0;
    Send(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    Out("  text %s selection %lu..%lu", WindowText(edit).c_str(), static_cast<unsigned long>(start),
        static_cast<unsigned long>(end));
}

void Type(const char* keys) {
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
    EditGetLine(0, 3);
    Out("typed 'a', Enter, 'b' into an empty edit");
    SetWindowTextW(edit, W(""));
    SetFocus(edit);
    Type("a\nb");
    EditState();
    LineLength(LineIndex(1));
    LineLength(100);
    EditInsert(2, W("c"));
    EditSelections();
    DestroyWindow(edit);
}

// ---- list box

HWND list = nullptr;

void ListText(int index) {
    WCHAR buffer[64] = {'X', 0};
    LRESULT length = Send(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer));
    Out("LB_GETTEXT(%d) = %lld %s", index, Num(length), length >= 0 ? Text(buffer).c_str() : "-");
}

void ListCall(const char* what, UINT message, WPARAM wParam, LPARAM lParam) {
    Out("%s = %lld", what, Num(Send(list, message, wParam, lParam)));
}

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
    ListCall("LB_SETCURSEL(-1)", LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ListCall("LB_GETCURSEL", LB_GETCURSEL, 0, 0);
    ListCall("LB_SETCURSEL(2)", LB_SETCURSEL, 2, 0);
    ListCall("LB_SETCURSEL(9)", LB_SETCURSEL, 9, 0);
    ListCall("LB_GETCURSEL", LB_GETCURSEL, 0, 0);
    Send(list, LB_SETCURSEL, 0, 0);
    LRESULT height = Send(list, LB_GETITEMHEIGHT, 0, 0);
    int lineHeight = static_cast<int>(height);
    Out("LB_GETITEMHEIGHT = %s", Nonzero(height > 0));
    ListClick(5, lineHeight * 2 + lineHeight / 2);
    ListClick(5, lineHeight * 2 + lineHeight / 2);
    ListClick(5, lineHeight / 2);
    ListClick(5, lineHeight * 5 + lineHeight / 2);
    ListCall("LB_RESETCONTENT", LB_RESETCONTENT, 0, 0);
    ListCall("LB_GETCOUNT", LB_GETCOUNT, 0, 0);
    ListCall("LB_GETCURSEL", LB_GETCURSEL, 0, 0);
    ListText(0);
    DestroyWindow(list);
}

// ---- push button: what a subclass sees of a press and a release, and when the parent hears the click

WNDPROC buttonPrevious = nullptr;

bool LoggedButtonMessage(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE ||
           message == WM_CAPTURECHANGED || message == WM_SETFOCUS || message == WM_KILLFOCUS ||
           message == BM_SETSTATE || message == WM_COMMAND;
}

LRESULT CALLBACK ButtonSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    bool log = LoggedButtonMessage(message);
    if (log)
        Out("  subclass %s enter", MessageName(message).c_str());
    LRESULT result = CallWindowProcW(buttonPrevious, window, message, wParam, lParam);
    if (log)
        Out("  subclass %s leave", MessageName(message).c_str());
    return result;
}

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
    buttonPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonSubclass)));
    ButtonPress(button, 5, 5);
    ButtonPress(button, 5, 5);
    ButtonPress(button, 200, 5);
    SetFocus(parent);
    DestroyWindow(button);
}

// ---- colours: which request each control kind sends its parent when it paints, and whether it paints
// with the brush the parent returns

std::string PixelIs(HWND window, int x, int y, COLORREF expected) {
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
        if (kind.name == std::string("list"))
            Send(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W("a")));
        Pump();
        colorRequests.clear();
        logColorRequests = true;
        PaintNow(control);
        Pump();
        logColorRequests = false;
        Out("%s paints:", kind.name);
        for (const auto& request : colorRequests)
            Out("  %s", request.c_str());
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
        POINT point = {30, 10};
        ClientToScreen(control, &point);
        Out("WindowFromPoint over a %s = %s", kind.name, NameOf(WindowFromPoint(point)).c_str());
        DestroyWindow(control);
    }
}

// ---- progress bar

void ProgressSequences() {
    Out("== progress bar");
    HWND bar = Child(W("msctls_progress32"), PBS_SMOOTH, 10, 10, 100, 20, "progress");
    Out("PBM_SETRANGE32(0, 100) = 0x%llx", Num(Send(bar, PBM_SETRANGE32, 0, 100)));
    Out("PBM_GETRANGE(TRUE) = %lld", Num(Send(bar, PBM_GETRANGE, TRUE, 0)));
    Out("PBM_GETRANGE(FALSE) = %lld", Num(Send(bar, PBM_GETRANGE, FALSE, 0)));
    for (int position : {50, 150, -5, 100, 50}) {
        LRESULT previous = Send(bar, PBM_SETPOS, position, 0);
        Out("PBM_SETPOS(%d) = %lld, PBM_GETPOS = %lld", position, Num(previous),
            Num(Send(bar, PBM_GETPOS, 0, 0)));
    }
    const COLORREF back = RGB(200, 10, 10);
    Out("CCM_SETBKCOLOR = 0x%llx", Num(Send(bar, CCM_SETBKCOLOR, 0, back)));
    Out("CCM_SETBKCOLOR again = 0x%llx", Num(Send(bar, CCM_SETBKCOLOR, 0, back)));
    PaintNow(bar);
    Out("at 50 of 100: a quarter in is %s, three quarters in is %s", PixelIs(bar, 25, 10, back).c_str(),
        PixelIs(bar, 75, 10, back).c_str());
    Send(bar, PBM_SETPOS, 150, 0);
    PaintNow(bar);
    Out("at 150 of 100: three quarters in is %s", PixelIs(bar, 75, 10, back).c_str());
    Out("PBM_SETRANGE32(0, 200) = 0x%llx, PBM_GETPOS = %lld", Num(Send(bar, PBM_SETRANGE32, 0, 200)),
        Num(Send(bar, PBM_GETPOS, 0, 0)));
    DestroyWindow(bar);
}

// ---- timers

int firstTicks = 0;
bool sentinelTicked = false;

void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD) {
    Out("  TimerProc %s %s id=%d", NameOf(window).c_str(), MessageName(message).c_str(),
        static_cast<int>(id));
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
    Out("KillTimer(7) again = %s", Nonzero(KillTimer(parent, 7)));
    Out("SetTimer(5, 10) without a procedure = %lld", Num(SetTimer(probeWindow, 5, 10, nullptr)));
    RunUntil([] { return classTimerTicked; });
}

// ---- the end of a program: WM_DESTROY posts the quit message, which ends the message loop

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE || message == WM_DESTROY || message == WM_NCDESTROY || message == WM_USER + 9)
        Out("  frame %s", MessageName(message).c_str());
    if (message == WM_DESTROY) {
        PostQuitMessage(3);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void LoopToQuit() {
    MSG msg;
    BOOL got = 1;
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
    Send(frame, WM_DESTROY, 0, 0);
    PostMessageW(frame, WM_USER + 9, 0, 0);
    LoopToQuit();
    Out("  IsWindow = %s", Nonzero(IsWindow(frame)));
    Out("SendMessageW(WM_CLOSE) = %lld", Num(Send(frame, WM_CLOSE, 0, 0)));
    Out("  IsWindow = %s", Nonzero(IsWindow(frame)));
    LoopToQuit();
}

void MakeParent() {
    parentBrush = CreateSolidBrush(parentBrushColor);
    WNDCLASSW wc = ProbeClass(W("ProbeParent"), ParentProc);
    RegisterClassW(&wc);
    parent = Named(CreateWindowExW(0, W("ProbeParent"), W("Probe"), WS_POPUP | WS_VISIBLE, 0, 0, 320, 320,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr),
                   "parent");
    InitCommonControls();
}

} // namespace

int main() {
    MakeParent();
    Classes();
    Placement();
    WindowTexts();
    MessageOrder();
    EditLinesSequences();
    ListBoxSequences();
    ButtonSequences();
    ColorRequests();
    HitTesting();
    ProgressSequences();
    Timers();
    Ending();
    CodePages();
    NumberTexts();
    std::fflush(stdout);
    return 0;
}
