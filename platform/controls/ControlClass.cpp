/*
 * Ties each control window to its state record twice over: a raw pointer in the window's extra
 * bytes, which message handling reads back, and an owning entry in a map keyed by the window
 * handle. The map is one static object shared by all control classes, and it has no lock. The
 * remaining functions are helpers for a window procedure: font storage, window text, parent
 * notification and mouse coordinates.
 */
#include "platform/controls/ControlClass.h"

#include "platform/user/WindowTree.h"

#include <cstring>
#include <map>

namespace {

std::map<HWND, std::shared_ptr<void>>& States() {
    static std::map<HWND, std::shared_ptr<void>> states;
    return states;
}

} // namespace

void RegisterControlClass(LPCWSTR className, WNDPROC procedure, UINT classStyle) {
    WNDCLASSW wndClass{};
    wndClass.style = classStyle;
    wndClass.lpfnWndProc = procedure;
    wndClass.cbWndExtra = sizeof(LONG_PTR);
    wndClass.lpszClassName = className;
    RegisterClassW(&wndClass);
}

LONG_PTR ControlStatePointer(HWND window) {
    const Window* found = FindWindow(window);
    if (found == nullptr || found->extra.size() < sizeof(LONG_PTR))
        return GetWindowLongPtrW(window, 0); // fails as the call does, with its error
    LONG_PTR value = 0;
    // Copying the bytes avoids reading a LONG_PTR through a pointer into storage of another type.
    std::memcpy(&value, found->extra.data(), sizeof value);
    return value;
}

void AdoptControlState(HWND window, std::shared_ptr<void> state) {
    auto& states = States();
    // Records whose windows went away without WM_NCDESTROY stay until this sweep, which runs when
    // the next state is adopted.
    std::erase_if(states, [](const auto& entry) { return !IsWindow(entry.first); });
    states[window] = std::move(state);
}

void ReleaseControlState(HWND window) {
    States().erase(window);
}

void NotifyParent(HWND control, WORD code) {
    auto id = static_cast<WORD>(GetDlgCtrlID(control));
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

bool HandleFontMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam, HFONT& font,
                       LRESULT& result) {
    if (message == WM_SETFONT) {
        font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(control, nullptr, TRUE);
        result = 0;
        return true;
    }
    if (message == WM_GETFONT) {
        result = reinterpret_cast<LRESULT>(font);
        return true;
    }
    return false;
}

std::u16string ControlText(HWND control) {
    int length = GetWindowTextLengthW(control);
    if (length <= 0)
        return {};
    // One unit more than the length, for the terminator that GetWindowTextW writes; the resize
    // below drops it again.
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    int copied = GetWindowTextW(control, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

POINT MousePoint(LPARAM lParam) {
    // The signed cast turns a low word of 0xFFFF into -1 instead of 65535.
    return POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
}

bool PointInClient(HWND control, POINT point) {
    RECT client{};
    GetClientRect(control, &client);
    // PtInRect leaves out the right and bottom edges: a client 100 wide holds x from 0 to 99.
    return PtInRect(&client, point) != FALSE;
}
