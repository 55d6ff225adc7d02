// What a window does with a message its own procedure leaves to the platform.
#include "platform/backend/Backend.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Icon.h"
#include "platform/user/Painting.h"
#include "platform/user/WindowFrame.h"
#include "platform/user/WindowTree.h"

#include <algorithm>

namespace {

LRESULT SetText(Window& window, LPCWSTR text) {
    // A null text counts as an empty one.
    window.text = text != nullptr ? text : u"";
    window.frameInvalid = true; // a title bar shows the text
    PassTitleToDisplay(window);
    return TRUE;
}

LRESULT GetText(const Window& window, WPARAM maxCount, LPARAM buffer) {
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    // Without room for even the terminator nothing is written.
    if (out == nullptr || maxCount == 0)
        return 0;
    // The maximum includes the terminator. For the text "Start" and a maximum of 4, three
    // characters and a zero are written and 3 is returned.
    size_t count = std::min(window.text.size(), static_cast<size_t>(maxCount) - 1);
    std::copy_n(window.text.begin(), count, out);
    out[count] = 0;
    return static_cast<LRESULT>(count);
}

LRESULT EraseBackground(HWND handle, const Window& window, HDC dc) {
    COLORREF color = 0;
    // A class without a usable background brush answers 0. Erase in the paint cycle remembers
    // that, and BeginPaint passes it on as fErase, so the window knows it must fill the background
    // itself.
    if (!BrushColor(window.windowClass->background, color))
        return 0;
    RECT client{};
    GetClientRect(handle, &client);
    // The whole client area is given; during painting the context's own clip limits the fill to
    // the part that waits.
    if (DeviceContext* context = FindDeviceContext(dc))
        FillArea(*context, client, color);
    return 1;
}

// The colours the platform gives a control that asks its parent and is left to the default.
LRESULT ControlColor(UINT message, HDC dc) {
    int background = COLOR_BTNFACE;
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX)
        background = COLOR_WINDOW;
    else if (message == WM_CTLCOLORSCROLLBAR)
        background = COLOR_SCROLLBAR;
    // The text background and the returned brush come from the same colour index, so the text has
    // no visible box around it.
    SetBkColor(dc, GetSysColor(background));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

LRESULT SetIcon(Window& window, WPARAM kind, HICON icon) {
    // Any kind other than ICON_SMALL goes to the big slot.
    HICON& slot = kind == ICON_SMALL ? window.smallIcon : window.bigIcon;
    HICON previous = slot;
    slot = icon;
    const IconImage* image = FindIcon(icon);
    // Only a window without a parent reaches the display, and the icon set last is shown, whether
    // small or big. A handle FindIcon does not know is stored but not passed on.
    if (window.parent == nullptr && image != nullptr)
        CurrentBackend().SetIcon(image->pixels.data(), image->size, image->size);
    return reinterpret_cast<LRESULT>(previous);
}

void Paint(HWND handle) {
    // Nothing is drawn, but BeginPaint erases the background if that is still due and validates
    // the window. Without it the update area would stay pending.
    PAINTSTRUCT paint;
    BeginPaint(handle, &paint);
    EndPaint(handle, &paint);
}

} // namespace

LRESULT WINAPI DefWindowProcW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindow(handle);
    // A handle that names no window gets 0 for every message, and the code below can rely on the
    // pointer.
    if (window == nullptr)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE; // the text from CreateWindowExW is already the window's
    case WM_NCHITTEST:
        // The words of lParam are cast to signed 16 bits because screen points can be negative: an
        // x of -5 arrives as 65531 and becomes -5 again.
        return HitTestFrame(
            *window, POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))});
    case WM_CLOSE:
        // The window may be gone after this call, so the pointer must not be used again.
        DestroyWindow(handle);
        return 0;
    case WM_SETTEXT:
        return SetText(*window, reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT:
        return GetText(*window, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(window->text.size());
    case WM_ERASEBKGND:
        return EraseBackground(handle, *window, reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return ControlColor(message, reinterpret_cast<HDC>(wParam));
    case WM_SETFONT:
        window->font = reinterpret_cast<HFONT>(wParam);
        // The sender decides with lParam whether the new font shows at once or at the next
        // repaint.
        if (lParam != 0)
            InvalidateRect(handle, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(window->font);
    case WM_SETICON:
        return SetIcon(*window, wParam, reinterpret_cast<HICON>(lParam));
    case WM_PAINT:
        Paint(handle);
        return 0;
    case WM_ACTIVATE:
        // An activated window takes the focus unless one of its children already holds it.
        if (LOWORD(wParam) != WA_INACTIVE && !IsDescendantOrSelf(GetFocus(), handle))
            SetFocus(handle);
        return 0;
    default:
        return 0;
    }
}

LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The procedure is called directly, without a check of the window, so a replacement procedure
    // can hand messages on to the one it replaced.
    return proc != nullptr ? proc(window, message, wParam, lParam) : 0;
}
