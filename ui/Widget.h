// The program's wrapper around one window: it subclasses the window so that every message passes through
// the widget first, turns the messages elements care about into Hook calls, and offers the window
// operations visual elements need.
#pragma once

#include "platform/WinUser.h"
#include "runtime/Hook.h"
#include "text/WString.h"

#include <cstdint>
#include <memory>
#include <utility>

// What the mouse hooks receive: the position in the window's client coordinates (each taken as an
// unsigned 16-bit number) and, for a button message, the button (1 left, 2 right), for a move the low byte
// of the key-state flags.
struct MouseInfo {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t button = 0;
};

// A parent asks a child widget for the brush to paint it with; wParam is the device context.
constexpr UINT WM_REFLECT_CTLCOLOR = WM_USER + 100;

class Widget {
public:
    Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Handles the message before the window's own procedure; returns true when that procedure must not see
    // it, with result as the message's result.
    virtual bool HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam);
    // Declared after HandleMessage so that it keeps the first slot.
    virtual ~Widget() = default;

    // Subclasses the window, sets the default font and takes the device context the widget keeps.
    void Attach();

    void Invalidate();
    LONG_PTR GetStyle();
    LONG_PTR GetExStyle();
    void SetStyle(LONG_PTR style);
    void SetExStyle(LONG_PTR style);
    void SetBorder(bool on);
    // The widget owns the font from here on and deletes it when another one replaces it.
    void SetFont(HFONT font);
    // 0x00BBGGRR, or with bit 31 set a system colour index in the low byte. Takes effect at the next paint.
    void SetColor(uint32_t color);
    void Show();
    void Hide();
    void SetShown(bool shown);
    void SetText(const WString& text);
    WString ReadWindowText();
    void MoveTo(int32_t x, int32_t y);
    void ResizeTo(int32_t width, int32_t height);

    WNDPROC PreviousProc = nullptr;
    HFONT Font = nullptr;
    HWND Handle = nullptr;
    HDC DeviceContext = nullptr;
    Widget* Parent = nullptr;
    Hook* CommandHook = nullptr;
    Hook* MouseDownHook = nullptr;
    Hook* MouseMoveHook = nullptr;
    Hook* MouseUpHook = nullptr;
    Hook* KeyUpHook = nullptr;
    Hook* KeyDownHook = nullptr;
    Hook* FocusHook = nullptr;
    Hook* BlurHook = nullptr;
    Hook* SizeHook = nullptr;
    Hook* DoubleClickHook = nullptr;
    HBRUSH Brush = nullptr;

protected:
    // The construction every child kind shares: remember the parent, create the window as its child and
    // attach to it. caption may be null for a window without text.
    void CreateAsChild(Widget* parent, LPCWSTR className, const WCHAR* caption, DWORD style);
    // For the kinds that swallow every command reflected to them: calls hook (if any) when the
    // notification code is the one wanted, and reports the command handled with result 0.
    static bool SwallowCommand(LRESULT& result, WPARAM code, WPARAM wanted, Hook* hook);
};

LRESULT CALLBACK WidgetWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A child window at the system's default placement (the owning element places it afterwards), with
// WS_CHILD and WS_TABSTOP added to the style. caption may be null.
HWND CreateChildWindow(HWND parent, LPCWSTR className, const WCHAR* caption, DWORD style);

// Widgets, like their windows, live as long as the process: they are kept here and never released one
// by one, so a window's procedure never reaches a freed widget.
void KeepWidget(std::unique_ptr<Widget> widget);
// For a program that builds one shell after another in one process (the fuzzer): releases every kept
// widget. Hazard: only once none of their windows is left.
void ReleaseKeptWidgets();

template <class Kind, class... Arguments>
Kind* MakeWidget(Arguments&&... arguments) {
    auto widget = std::make_unique<Kind>(std::forward<Arguments>(arguments)...);
    Kind* kept = widget.get();
    KeepWidget(std::move(widget));
    return kept;
}
