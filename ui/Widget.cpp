/*
 * Puts a C++ object in front of a window's own procedure. CreateAsChild makes the window, and
 * Attach stores the widget's address in the window's user data; from then on WidgetWindowProc
 * finds the widget there and asks its virtual HandleMessage. False passes the message on to
 * PreviousProc, true ends it with the given result. The window holds only a bare pointer, so a
 * widget must outlive its window; the list behind KeepWidget owns widgets for that purpose.
 */
#include "ui/Widget.h"

#include "platform/WinGdi.h"
#include "platform/crt/WideRuntime.h"
#include "runtime/Lifecycle.h"

#include <vector>

namespace {

HFONT MakeDefaultFont() {
    LOGFONTW font{};
    // A positive height asks for a cell 14 units high; a negative one would measure the characters
    // instead.
    font.lfHeight = 14;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = RUSSIAN_CHARSET;
    wcscpy(font.lfFaceName, u"Times New Roman");
    return CreateFontIndirectW(&font);
}

void* IntegerArgument(uintptr_t n) {
    return reinterpret_cast<void*>(n);
}

void CallMouseHook(Hook* hook, LPARAM lParam, uint8_t button) {
    // The hook gets the address of this local, so it must copy whatever it wants to keep after
    // returning.
    MouseInfo info{LOWORD(lParam), HIWORD(lParam), button};
    CallHook(hook, &info);
}

} // namespace

namespace {

// Never destroyed: windows may still deliver messages while static objects are being torn down.
std::vector<std::unique_ptr<Widget>>& KeptWidgets() {
    static auto* widgets = new std::vector<std::unique_ptr<Widget>>();
    return *widgets;
}

} // namespace

void KeepWidget(std::unique_ptr<Widget> widget) {
    KeptWidgets().push_back(std::move(widget));
}

void ReleaseKeptWidgets() {
    // The temporary takes over the widgets and destroys them at the end of the statement, leaving
    // an empty list that can be filled again.
    std::vector<std::unique_ptr<Widget>>().swap(KeptWidgets());
}

HWND CreateChildWindow(HWND parent, LPCWSTR className, const WCHAR* caption, DWORD style) {
    return CreateWindowExW(0, className, caption, style | WS_CHILD | WS_TABSTOP, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, InstanceHandle, nullptr);
}

void Widget::CreateAsChild(Widget* parent, LPCWSTR className, const WCHAR* caption, DWORD style) {
    Parent = parent;
    // With a null parent the WS_CHILD window cannot be created, so Handle stays null and Attach
    // does nothing.
    Handle = CreateChildWindow(parent != nullptr ? parent->Handle : nullptr, className, caption, style);
    Attach();
}

bool Widget::SwallowCommand(LRESULT& result, WPARAM code, WPARAM wanted, Hook* hook) {
    if (code == wanted)
        CallHook(hook, nullptr);
    result = 0;
    return true;
}

void Widget::Attach() {
    // A window that failed to be created stays without procedure, font and device context, so that every
    // later operation acts on nothing.
    if (Handle == nullptr)
        return;
    PreviousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongW(Handle, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&WidgetWindowProc)));
    // Until this is stored, WidgetWindowProc finds no widget and falls back to DefWindowProcW. It
    // must precede SetFont, whose WM_SETFONT already comes through the new procedure.
    SetWindowLongW(Handle, GWL_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetFont(MakeDefaultFont());
    DeviceContext = GetDC(Handle);
}

LRESULT CALLBACK WidgetWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* widget = reinterpret_cast<Widget*>(GetWindowLongW(window, GWL_USERDATA));
    if (widget == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    if (widget->HandleMessage(result, message, wParam, lParam))
        return result;
    // What CallWindowProcW does, without the call: every message to a widget passes here.
    return widget->PreviousProc != nullptr ? widget->PreviousProc(widget->Handle, message, wParam, lParam)
                                           : 0;
}

// Hook cases return false so that the window still does its own work, such as taking the focus or
// a key. Only the colour messages return true, because their result is the brush.
bool Widget::HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        CallHook(SizeHook, nullptr);
        return false;
    case WM_SETFOCUS:
        CallHook(FocusHook, nullptr);
        return false;
    case WM_KILLFOCUS:
        CallHook(BlurHook, nullptr);
        return false;
    case WM_KEYDOWN:
        // The key code itself travels as the pointer value, so the hook must convert it back and
        // not dereference it.
        CallHook(KeyDownHook, IntegerArgument(wParam));
        return false;
    case WM_KEYUP:
        CallHook(KeyUpHook, IntegerArgument(wParam));
        return false;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // The child that asks paints with the brush of its own widget.
        result = SendMessageW(reinterpret_cast<HWND>(lParam), WM_REFLECT_CTLCOLOR, wParam, 0);
        return true;
    case WM_MOUSEMOVE:
        CallMouseHook(MouseMoveHook, lParam, LOBYTE(wParam));
        return false;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        CallMouseHook(MouseDownHook, lParam, message == WM_LBUTTONDOWN ? 1 : 2);
        return false;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        CallMouseHook(MouseUpHook, lParam, message == WM_LBUTTONUP ? 1 : 2);
        return false;
    case WM_LBUTTONDBLCLK:
        CallHook(DoubleClickHook, nullptr);
        return false;
    case WM_REFLECT_CTLCOLOR:
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        // With no colour set, Brush is null and the result is 0.
        result = reinterpret_cast<LRESULT>(Brush);
        return true;
    default:
        return false;
    }
}

void Widget::Invalidate() {
    InvalidateRect(Handle, nullptr, TRUE);
}

LONG_PTR Widget::GetStyle() {
    return GetWindowLongW(Handle, GWL_STYLE);
}

LONG_PTR Widget::GetExStyle() {
    return GetWindowLongW(Handle, GWL_EXSTYLE);
}

void Widget::SetStyle(LONG_PTR style) {
    SetWindowLongW(Handle, GWL_STYLE, style);
    // The flags make the zero position and size ignored; SWP_FRAMECHANGED is what makes the window
    // recalculate its frame, without which a changed border would not show.
    SetWindowPos(Handle, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Invalidate();
}

void Widget::SetExStyle(LONG_PTR style) {
    SetWindowLongW(Handle, GWL_EXSTYLE, style);
    Invalidate();
}

void Widget::SetBorder(bool on) {
    LONG_PTR style = GetStyle();
    SetStyle(on ? (style | WS_BORDER) : (style & ~static_cast<LONG_PTR>(WS_BORDER)));
}

void Widget::SetFont(HFONT font) {
    // Setting the font the window already has must not delete it.
    if (Font != nullptr && Font != font)
        DeleteObject(Font);
    Font = font;
    // The zero lParam asks for no immediate redraw, so Invalidate follows.
    SendMessageW(Handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    Invalidate();
}

void Widget::SetColor(uint32_t color) {
    if (Brush != nullptr)
        DeleteObject(Brush);
    COLORREF rgb = color;
    // For example, 0x80000005 has bit 31 set, so index 5 is looked up with the flag added, while
    // 0x000000FF goes unchanged to the brush as red.
    if ((color & 0x80000000u) != 0)
        rgb = GetSysColor(static_cast<int>((color & 0xFF) | SYS_COLOR_INDEX_FLAG));
    Brush = CreateSolidBrush(rgb);
}

void Widget::Show() {
    ShowWindow(Handle, SW_SHOW);
}

void Widget::Hide() {
    ShowWindow(Handle, SW_HIDE);
}

void Widget::SetShown(bool shown) {
    ShowWindow(Handle, shown ? SW_SHOW : SW_HIDE);
}

void Widget::SetText(const WString& text) {
    SetWindowTextW(Handle, text.CStr());
}

WString Widget::ReadWindowText() {
    int length = GetWindowTextLengthW(Handle);
    if (length < 0)
        length = 0;
    // One extra element holds the terminator: a text of 3 characters gets a buffer of 4, and an
    // empty one still gets a single zero to read.
    std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1, 0);
    GetWindowTextW(Handle, buffer.data(), length + 1);
    return WString(buffer.data());
}

void Widget::MoveTo(int32_t x, int32_t y) {
    // The zero size is ignored because of SWP_NOSIZE, and the null window because of SWP_NOZORDER;
    // ResizeTo mirrors this with SWP_NOMOVE.
    SetWindowPos(Handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void Widget::ResizeTo(int32_t width, int32_t height) {
    SetWindowPos(Handle, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}
