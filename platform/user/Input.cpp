/*
 * Turns backend events into window messages and keeps the shared state behind them: focus,
 * capture, active window, held buttons and modifiers, and the last press. InputToMessage updates
 * that state first and then picks the target, so it must run once per event and in arrival order.
 * A press can activate a window before its own message is returned. SetFocus and ActivateWindow
 * can lead to each other through WM_ACTIVATE, and any message sent here may destroy windows. For
 * that reason the state is set before sending, and handles are looked up again afterwards where
 * they are still needed.
 */
#include "platform/user/Input.h"

#include "platform/Diagnostics.h"
#include "platform/WinBase.h"
#include "platform/crt/Utf8.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowScrollBar.h"
#include "platform/user/WindowTree.h"

#include <cstdlib>

namespace {

// Milliseconds here and pixels per axis below; a second press exactly on either limit still
// counts.
constexpr DWORD DoubleClickTime = 500;
constexpr int DoubleClickDistance = 4;

struct LastPress {
    HWND window = nullptr;
    int x = 0;
    int y = 0;
    DWORD time = 0;
};

// Windows are held by handle, not by pointer, so that one destroyed in the meantime is noticed
// when FindWindow returns null.
struct InputState {
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND active = nullptr;
    WPARAM buttons = 0; // MK_LBUTTON, MK_RBUTTON held
    bool shift = false;
    bool control = false;
    LastPress last; // the press that a second one may make a double click
};

InputState& State() {
    static InputState state;
    return state;
}

WPARAM ButtonBit(int button) {
    // Any button other than 2 counts as the left one.
    return button == 2 ? MK_RBUTTON : MK_LBUTTON;
}

WPARAM KeyState() {
    InputState& s = State();
    return s.buttons | (s.shift ? MK_SHIFT : 0) | (s.control ? MK_CONTROL : 0);
}

// A second left press on the same window of a class that asks for it, soon and near enough.
bool IsDoubleClick(HWND target, int x, int y, DWORD now) {
    LastPress& last = State().last;
    Window* window = FindWindow(target);
    bool wanted = window != nullptr && (window->windowClass->style & CS_DBLCLKS) != 0;
    // The unsigned time difference stays right when the tick counter wraps. A press at time 1000
    // on (100,50) and one at 1400 on (103,48) are 400 ms, 3 and 2 pixels apart, so they make a
    // double click.
    bool doubled = wanted && last.window == target && now - last.time <= DoubleClickTime &&
                   std::abs(x - last.x) <= DoubleClickDistance && std::abs(y - last.y) <= DoubleClickDistance;
    // A double click clears the record, so a third quick press starts a new pair instead of making
    // another double click. Any other press becomes the first of a possible pair.
    last = doubled ? LastPress{} : LastPress{target, x, y, now};
    return doubled;
}

UINT PointerMessage(const InputEvent& event, HWND target, DWORD now) {
    bool right = event.button == 2;
    switch (event.kind) {
    case InputEvent::Kind::PointerDown:
        if (right)
            return WM_RBUTTONDOWN;
        // IsDoubleClick also records the press, so it is asked only for left presses; a right
        // press between two left ones does not break the pair.
        return IsDoubleClick(target, event.x, event.y, now) ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    case InputEvent::Kind::PointerUp:
        return right ? WM_RBUTTONUP : WM_LBUTTONUP;
    default:
        return WM_MOUSEMOVE;
    }
}

// A press on a window's own scroll bar is the bar's: it is tracked from here on, and the window hears
// WM_NCLBUTTONDOWN instead of a press in its client area.
bool PressOnScrollBar(HWND target, const InputEvent& event, MSG& msg) {
    // The window's own procedure answers the hit test, so it can decide what counts as its scroll
    // bar.
    LRESULT hit = SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(event.x, event.y));
    if (hit != HTVSCROLL && hit != HTHSCROLL)
        return false;
    StartScrollBarTracking(target, hit, POINT{event.x, event.y});
    msg.hwnd = target;
    msg.message = WM_NCLBUTTONDOWN;
    msg.wParam = static_cast<WPARAM>(hit);
    // Screen coordinates, unlike the client coordinates of an ordinary press.
    msg.lParam = MAKELPARAM(event.x, event.y);
    msg.pt = POINT{event.x, event.y};
    return true;
}

// For a person following the shell with STARTSHELL_LOG=debug: which window a press reached.
void ReportTapTarget(const InputEvent& event, HWND target) {
    if (!Diagnostics::DebugOn())
        return;
    std::string where = "tap at " + std::to_string(event.x) + "," + std::to_string(event.y);
    Window* window = FindWindow(target);
    if (window == nullptr) {
        Diagnostics::Debug(where + " reaches no window");
        return;
    }
    Diagnostics::Debug(where + " on " + ToUtf8(window->windowClass->registeredName) + " \"" +
                       ToUtf8(window->text) + "\"");
}

bool PointerToMessage(const InputEvent& event, MSG& msg) {
    InputState& s = State();
    // The held buttons are updated before any early return, so a release that the scroll bar
    // swallows or that hits no window still clears its bit.
    if (event.kind == InputEvent::Kind::PointerDown)
        s.buttons |= ButtonBit(event.button);
    else if (event.kind == InputEvent::Kind::PointerUp)
        s.buttons &= ~ButtonBit(event.button);
    if (TrackScrollBar(event))
        return false;
    // A capturing window gets all pointer events, even those outside it; the hit test counts only
    // without capture.
    HWND target = s.capture != nullptr ? s.capture : HitTest(event.x, event.y);
    if (event.kind == InputEvent::Kind::PointerDown)
        ReportTapTarget(event, target);
    if (target == nullptr)
        return false;
    // Activation comes before the press message, so the window already is the active one when it
    // handles the press.
    if (event.kind == InputEvent::Kind::PointerDown && TopLevelOf(target) != s.active) {
        ActivateWindow(target, WA_CLICKACTIVE);
        // The WM_ACTIVATE handlers may have destroyed the target; the press is then dropped.
        if (FindWindow(target) == nullptr)
            return false;
    }
    // While a window holds the capture, its scroll bars are not tested and it gets a plain client
    // press.
    if (event.kind == InputEvent::Kind::PointerDown && s.capture == nullptr && event.button == 1 &&
        PressOnScrollBar(target, event, msg))
        return true;
    POINT client{event.x, event.y};
    ScreenToClient(target, &client);
    msg.hwnd = target;
    msg.message = PointerMessage(event, target, msg.time);
    // Taken after the button update: a left press carries MK_LBUTTON, and its release no longer
    // does.
    msg.wParam = KeyState();
    // The words are unsigned 16 bits: a point left of or above a captured window arrives as 65535 etc.
    msg.lParam = MAKELPARAM(client.x, client.y);
    msg.pt = POINT{event.x, event.y};
    return true;
}

bool KeyToMessage(const InputEvent& event, MSG& msg) {
    InputState& s = State();
    bool down = event.kind == InputEvent::Kind::KeyDown;
    // The modifiers are followed even when no window has the focus, so their state is right once
    // one takes it. A Char event already holds the character and leaves them alone.
    if (event.kind != InputEvent::Kind::Char) {
        if (event.key == VK_SHIFT)
            s.shift = down;
        if (event.key == VK_CONTROL)
            s.control = down;
    }
    if (s.focus == nullptr)
        return false;
    msg.hwnd = s.focus;
    msg.wParam = event.key;
    if (event.kind == InputEvent::Kind::Char) {
        msg.message = WM_CHAR;
        msg.lParam = 1;
    } else {
        msg.message = down ? WM_KEYDOWN : WM_KEYUP;
        msg.lParam = down ? 1 : static_cast<LPARAM>(0xC0000001u);
    }
    return true;
}

// The display's own close button asks the active window, or else the topmost shown one, to close.
bool CloseToMessage(MSG& msg) {
    HWND target = State().active;
    const std::vector<HWND>& topLevel = TopLevelWindows();
    // The list runs from bottom to top, so it is searched backwards; with an active window the
    // loop does not run.
    for (auto it = topLevel.rbegin(); target == nullptr && it != topLevel.rend(); ++it)
        if (IsWindowVisible(*it))
            target = *it;
    if (target == nullptr)
        return false;
    msg.hwnd = target;
    msg.message = WM_CLOSE;
    return true;
}

// A window takes the focus only while it and every window above it are enabled and not going away.
bool IsFocusable(HWND handle) {
    if (handle == nullptr)
        return false;
    // A handle that names no window skips the loop and counts as focusable, so SetFocus checks
    // that the window exists before it asks here.
    for (Window* window = FindWindow(handle); window != nullptr; window = FindWindow(window->parent))
        if ((window->style & WS_DISABLED) != 0 || window->destroying)
            return false;
    return true;
}

bool CanBeActive(HWND handle, HWND leaving) {
    Window* window = FindWindow(handle);
    return window != nullptr && handle != leaving && !window->destroying &&
           (window->style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// The window that becomes active when the active one is hidden or goes: its owner, else the topmost
// other shown top-level window.
HWND NextToActivate(HWND leaving) {
    Window* window = FindWindow(leaving);
    if (window != nullptr && CanBeActive(window->owner, leaving))
        return window->owner;
    const std::vector<HWND>& topLevel = TopLevelWindows();
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it)
        if (CanBeActive(*it, leaving))
            return *it;
    return nullptr;
}

} // namespace

bool InputToMessage(const InputEvent& event, MSG& msg) {
    msg = MSG{};
    // The time is that of the conversion, as events bring none that is used here; IsDoubleClick
    // compares these times.
    msg.time = GetTickCount();
    switch (event.kind) {
    case InputEvent::Kind::PointerDown:
    case InputEvent::Kind::PointerUp:
    case InputEvent::Kind::PointerMove:
        return PointerToMessage(event, msg);
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
    case InputEvent::Kind::Char:
        return KeyToMessage(event, msg);
    case InputEvent::Kind::Close:
        return CloseToMessage(msg);
    }
    return false;
}

WCHAR CharFromKey(UINT virtualKey) {
    // Letters follow shift: key 65 gives 65 - 65 + 97 = 97, 'a', without it and stays 'A' with it.
    // Digits ignore shift.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<WCHAR>(State().shift ? virtualKey : virtualKey - 'A' + 'a');
    if (virtualKey >= '0' && virtualKey <= '9')
        return static_cast<WCHAR>(virtualKey);
    switch (virtualKey) {
    case VK_SPACE:
    case VK_RETURN:
    case VK_BACK:
    case VK_TAB:
    case VK_ESCAPE:
        return static_cast<WCHAR>(virtualKey);
    default:
        return 0;
    }
}

void ActivateWindow(HWND window, WORD how) {
    InputState& s = State();
    HWND top = TopLevelOf(window);
    // Activating the active window again sends nothing. This also ends the round trip when a
    // WM_ACTIVATE handler calls SetFocus inside the same top-level window.
    if (top == s.active)
        return;
    HWND old = s.active;
    // Set before any message goes out, so handlers that ask already see the new active window.
    s.active = top;
    for (HWND changed : {old, top})
        if (Window* w = FindWindow(changed))
            w->frameInvalid = true; // the caption's colour tells the active window
    // SWP_NOACTIVATE because the activation is already under way here; the call only raises the
    // window.
    if (top != nullptr)
        SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The old window hears first. Its handler may destroy either window, so the new one is looked
    // up only after that.
    if (FindWindow(old) != nullptr)
        SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
    if (FindWindow(top) != nullptr)
        SendMessageW(top, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(old));
}

void ReleaseInputOf(HWND window) {
    InputState& s = State();
    // The window must still exist here, as its parent and owner are read below to find who takes
    // over.
    StopScrollBarTracking(window);
    if (s.capture != nullptr && IsDescendantOrSelf(s.capture, window))
        ReleaseCapture();
    if (s.focus != nullptr && IsDescendantOrSelf(s.focus, window)) {
        // The focus falls back to the parent, so that keys keep a window to go to.
        Window* found = FindWindow(window);
        // A top-level window, or one whose parent is disabled or going away, leaves the focus
        // nowhere.
        SetFocus(found != nullptr && IsFocusable(found->parent) ? found->parent : nullptr);
    }
    // Only the window itself is compared, since ActivateWindow stores top-level windows and not
    // their children.
    if (s.active != nullptr && s.active == window)
        ActivateWindow(NextToActivate(window), WA_ACTIVE);
    if (s.last.window != nullptr && IsDescendantOrSelf(s.last.window, window))
        s.last = LastPress{};
}

void ResetInput() {
    // Overwritten without messages, so no window procedure runs.
    State() = InputState{};
    StopScrollBarTracking(nullptr);
}

HWND WINAPI SetCapture(HWND window) {
    InputState& s = State();
    HWND old = s.capture;
    // An unknown handle leaves the present capture as it is.
    if (window != nullptr && FindWindow(window) == nullptr)
        return nullptr;
    // Changed before WM_CAPTURECHANGED, so the old holder's handler sees the new holder in
    // GetCapture.
    s.capture = window;
    if (old != nullptr && old != window)
        SendMessageW(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return old;
}

BOOL WINAPI ReleaseCapture(void) {
    InputState& s = State();
    HWND old = s.capture;
    // Cleared before the message, so a handler that calls ReleaseCapture again finds nothing to
    // release and the calls end.
    s.capture = nullptr;
    if (old != nullptr)
        SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture(void) {
    return State().capture;
}

HWND WINAPI SetFocus(HWND window) {
    InputState& s = State();
    if (window != nullptr && FindWindow(window) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (window != nullptr && !IsFocusable(window))
        return nullptr;
    // Activation goes first, because its WM_ACTIVATE may itself give the focus to the top-level
    // window.
    if (window != nullptr && TopLevelOf(window) != s.active)
        ActivateWindow(window, WA_ACTIVE);
    // Read only after activation, which may have moved the focus; the window that really holds it
    // now must get WM_KILLFOCUS.
    HWND old = s.focus;
    if (old == window)
        return old;
    s.focus = window;
    if (FindWindow(old) != nullptr)
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    // The WM_KILLFOCUS handler may have moved the focus on or destroyed the window. WM_SETFOCUS is
    // sent only if this call's choice still stands.
    if (window != nullptr && s.focus == window && FindWindow(window) != nullptr)
        SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND WINAPI GetFocus(void) {
    return State().focus;
}

HWND WINAPI SetActiveWindow(HWND window) {
    if (window != nullptr && FindWindow(window) == nullptr)
        return nullptr;
    // Read before the change, as the caller is told which window was active until now.
    HWND old = State().active;
    ActivateWindow(window, WA_ACTIVE);
    return old;
}

HWND WINAPI GetActiveWindow(void) {
    return State().active;
}

HWND WINAPI WindowFromPoint(POINT point) {
    return HitTest(point.x, point.y);
}
