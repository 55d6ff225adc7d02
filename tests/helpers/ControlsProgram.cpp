/*
 * Builds a window with its controls, answers their messages and notes what happens in a record
 * file. Start fills one shared State, which the window procedures read because they get no pointer
 * of their own. Mouse messages reach ButtonProc first and then the button, whose click comes back
 * to ProgramProc as WM_COMMAND and ends in Command. Stop frees what Start made, so each Start
 * needs a Stop before the next one.
 */
#include "tests/helpers/ControlsProgram.h"

#include <string>

namespace ControlsProgram {
namespace {

struct State {
    Windows windows;
    HBRUSH brushes[3] = {};
    HBRUSH background = nullptr;
    HICON smallIcon = nullptr;
    WNDPROC buttonProc = nullptr;
    std::FILE* record = nullptr;
};

State& The() {
    static State state;
    return state;
}

void Note(const std::string& line) {
    if (The().record == nullptr)
        return;
    std::fputs((line + "\n").c_str(), The().record);
    // Flushed line by line, so that another process reading the file sees each event as it
    // happens.
    std::fflush(The().record);
}

// Cuts each unit down to one byte, which is right for ASCII such as the button captions.
std::string Narrow(const char16_t* text) {
    std::string narrow;
    for (; *text != 0; ++text)
        narrow += static_cast<char>(*text);
    return narrow;
}

// Answers the WM_CTLCOLOR messages: the returned brush paints the control's background, and the
// transparent mode keeps the text from drawing a box over it. The brushes stay owned by State,
// since the system does not free them.
LRESULT ColorFor(HDC dc, HWND control) {
    State& state = The();
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < 3; ++i)
        if (control == state.windows.buttons[i]) {
            SetTextColor(dc, RGB(255, 255, 255));
            return reinterpret_cast<LRESULT>(state.brushes[i]);
        }
    return reinterpret_cast<LRESULT>(state.background);
}

void Command(WORD id, WORD code) {
    const Windows& w = The().windows;
    // The buttons have the ids 0 to 2, so the test on id also keeps the index into ButtonCaptions
    // in range.
    if (code == BN_CLICKED && id < 3) {
        Note("clicked " + Narrow(ButtonCaptions[id]));
        std::u16string line = std::u16string(u"pressed ") + ButtonCaptions[id];
        SendMessageW(w.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        SendMessageW(w.progress, PBM_DELTAPOS, 1, 0);
    }
    if (code == LBN_SELCHANGE) {
        // LB_GETTEXT takes no buffer size, so each line put into the list has to fit 64 characters
        // with its terminator. The longest now is "pressed Green", with 13.
        WCHAR text[64] = {};
        SendMessageW(w.list, LB_GETTEXT, static_cast<WPARAM>(SendMessageW(w.list, LB_GETCURSEL, 0, 0)),
                     reinterpret_cast<LPARAM>(text));
        SetWindowTextW(w.label, text);
    }
}

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
        Note(std::string(message == WM_LBUTTONDOWN ? "down " : "up ") + std::to_string(LOWORD(lParam)) + " " +
             std::to_string(HIWORD(lParam)));
    // Without passing the message on, the button would neither draw itself nor report a click.
    return CallWindowProcW(The().buttonProc, button, message, wParam, lParam);
}

LRESULT CALLBACK ProgramProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // The window class has no background brush, so the window is filled here; returning 1 tells
    // the system that the erasing is done.
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, The().background);
        return 1;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        return ColorFor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND:
        Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CLOSE:
        Note("close");
        break; // the default destroys the window
    case WM_DESTROY:
        // Lets Stop see that the window is gone and not destroy it a second time.
        The().windows.window = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// For a child window the menu argument carries the control's id, which returns in the low word of
// WM_COMMAND's wParam. The parent is read from State, so the top-level window must be stored there
// first.
HWND Child(LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width, int height, int id) {
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                           The().windows.window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                           nullptr);
}

} // namespace

// The result refers to the shared state: it follows later changes, and Stop resets it. The record
// stays the caller's to close.
const Windows& Start(std::FILE* record) {
    State& state = The();
    state = State{};
    state.record = record;
    for (int i = 0; i < 3; ++i)
        state.brushes[i] = CreateSolidBrush(ButtonColors[i]);
    // Made before the window, which is visible from the start and needs this brush as soon as it
    // is erased.
    state.background = CreateSolidBrush(WindowColor);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ProgramProc;
    windowClass.lpszClassName = u"ControlsProgram";
    RegisterClassW(&windowClass);
    Windows& w = state.windows;
    w.window =
        CreateWindowExW(0, u"ControlsProgram", Title, WS_POPUP | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    WCHAR file[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, file, MAX_PATH);
    ExtractIconExW(file, 0, &w.icon, &state.smallIcon, 1);
    SendMessageW(w.window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(state.smallIcon));
    SendMessageW(w.window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(w.icon));
    // Registers the common control classes, which the progress bar below needs.
    InitCommonControls();
    for (int i = 0; i < 3; ++i) {
        w.buttons[i] = Child(u"BUTTON", ButtonCaptions[i], BS_PUSHBUTTON, 10 + i * 100, 10, 90, 60, i);
        // All three buttons come from the same class and so have the same original procedure; one
        // field is enough for it.
        state.buttonProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(w.buttons[i], GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonProc)));
    }
    // The ids from 10 on keep these controls apart from the button ids that Command tests for.
    w.list = Child(u"LISTBOX", nullptr, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER, 10, 90,
                   300, 100, 10);
    w.progress = Child(PROGRESS_CLASSW, nullptr, PBS_SMOOTH, 10, 230, 300, 20, 11);
    w.label = Child(u"STATIC", u"nothing selected", SS_CENTER, 10, 270, 300, 30, 12);
    SendMessageW(w.progress, PBM_SETRANGE32, 0, BarSteps);
    SendMessageW(w.progress, PBM_SETBARCOLOR, 0, BarColor);
    for (const char16_t* line : {u"first line", u"second line", u"third line"})
        SendMessageW(w.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    return w;
}

void Stop() {
    State& state = The();
    // The window goes before the brushes, because its painting uses them.
    if (state.windows.window != nullptr)
        DestroyWindow(state.windows.window);
    for (HBRUSH brush : state.brushes)
        DeleteObject(brush);
    DeleteObject(state.background);
    DestroyIcon(state.windows.icon);
    DestroyIcon(state.smallIcon);
    state = State{};
}

} // namespace ControlsProgram
