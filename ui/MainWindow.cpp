/*
 * Creates the top-level window and handles its messages. The constructor registers the class,
 * creates the window and attaches the widget, after which HandleMessage receives the messages.
 * Commands and scroll messages that carry a control's handle are sent back to that control in a
 * reduced form, which the control widgets rely on when they compare wParam with a bare
 * notification code. Activation and close requests go to hooks, and the rest falls through to
 * Widget.
 */
#include "ui/MainWindow.h"

#include "platform/ShellApi.h"
#include "platform/WinBase.h"
#include "platform/WinGdi.h"
#include "runtime/Lifecycle.h"

namespace {

// Messages that arrive while the window is being created, before the widget attaches, go here.
LRESULT CALLBACK ClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// A change from the style the window was created with: cleared bits are removed from the style,
// exSet bits are added to the extended style.
struct BorderStyleChange {
    LONG_PTR cleared;
    LONG_PTR exSet;
};

// Number 1 only removes the sizing frame, 3 also removes the minimize and maximize boxes and adds
// a dialog edge, and 2 takes the default branch, so the window keeps its full overlapped style.
BorderStyleChange BorderStyleChangeOf(int16_t number) {
    switch (number) {
    case 0:
        return {WS_CAPTION | WS_THICKFRAME, 0};
    case 1:
        return {WS_THICKFRAME, 0};
    case 3:
        return {WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE};
    case 4:
        return {WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_TOOLWINDOW};
    case 5:
        return {WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_TOOLWINDOW};
    case 6:
        return {WS_CAPTION | WS_THICKFRAME, WS_EX_DLGMODALFRAME};
    case 7:
        return {WS_CAPTION, 0};
    default:
        return {0, 0};
    }
}

} // namespace

MainWindow::MainWindow(const WString& caption, DWORD style) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &ClassProc;
    windowClass.hInstance = InstanceHandle;
    windowClass.hbrBackground = CreateSolidBrush(GetSysColor(COLOR_BTNFACE | SYS_COLOR_INDEX_FLAG));
    windowClass.lpszClassName = u"zuWindow";
    if (RegisterClassW(&windowClass) == 0) {
        // A registered class takes over its background brush; after a failed registration nobody
        // else would release it.
        DeleteObject(windowClass.hbrBackground);
        return;
    }
    Handle = CreateWindowExW(0, u"zuWindow", caption.CStr(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, InstanceHandle, nullptr);
    // Needs the handle from the call above; messages sent during creation have already gone to
    // ClassProc.
    Attach();
}

void MainWindow::ApplyBorderStyle(int16_t number) {
    BorderStyleChange change = BorderStyleChangeOf(number);
    if (change.cleared != 0)
        SetStyle(GetStyle() & ~change.cleared);
    if (change.exSet != 0)
        SetExStyle(GetExStyle() | change.exSet);
}

void MainWindow::SetIcons(HICON icon) {
    if (icon != nullptr) {
        LargeIcon = icon;
        // A given icon serves as both the small and the large one, and SmallIcon is left alone.
        SendMessageW(Handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        SendMessageW(Handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        return;
    }
    WCHAR file[MAX_PATH];
    DWORD n = GetModuleFileNameW(reinterpret_cast<HMODULE>(InstanceHandle), file, MAX_PATH);
    // A path that does not fit returns MAX_PATH, so the terminator goes into the last place; a
    // failed call returns 0 and leaves an empty name.
    file[n < MAX_PATH ? n : MAX_PATH - 1] = 0;
    ExtractIconExW(file, 0, &LargeIcon, &SmallIcon, 1);
    SendMessageW(Handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(SmallIcon));
    SendMessageW(Handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LargeIcon));
}

bool MainWindow::EraseBackground(LRESULT& result) {
    // Without a colour of its own the window keeps the class background.
    if (Brush == nullptr)
        return false;
    RECT rect{};
    GetWindowRect(Handle, &rect);
    // GetWindowRect gives screen coordinates, so the rectangle is moved to the origin: 100,50 to
    // 500,350 becomes 0,0 to 400,300.
    RECT local{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    FillRect(DeviceContext, &local, Brush);
    result = 1;
    return true;
}

bool MainWindow::HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        result = 0;
        return true;
    case WM_ACTIVATE:
        // The argument is a number inside the pointer, inverted from wParam: an activation with
        // wParam 1 passes 0, which the form reads as a null argument and sends to OnActivate.
        CallHook(ActivateHook, reinterpret_cast<void*>(static_cast<uintptr_t>(wParam != 0 ? 0 : 1)));
        break;
    case WM_CLOSE: {
        // Starts at 0, so a window without a close hook can be closed.
        uint8_t veto = 0;
        CallHook(CloseHook, &veto);
        if (veto == 0)
            return false;
        result = 0;
        return true;
    }
    case WM_ERASEBKGND:
        return EraseBackground(result);
    case WM_COMMAND:
        // The control learns only the notification code; its identifier is dropped. A command without a
        // control is swallowed.
        if (lParam != 0)
            SendMessageW(reinterpret_cast<HWND>(lParam), WM_COMMAND, HIWORD(wParam), 0);
        result = 0;
        return true;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (lParam == 0)
            break;
        // Vertical scrolling is also sent on as WM_HSCROLL, so a scroll bar widget has one message
        // to handle for both directions.
        result = SendMessageW(reinterpret_cast<HWND>(lParam), WM_HSCROLL, wParam, 0);
        return true;
    default:
        break;
    }
    return Widget::HandleMessage(result, message, wParam, lParam);
}
