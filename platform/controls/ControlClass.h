// What every standard control class of the layer shares: its registration, the state record behind the
// pointer in its window's extra bytes, and the WM_COMMAND notifications it sends its parent.
#pragma once

#include "platform/WinGdi.h"
#include "platform/WinUser.h"

#include <string>

// Registers a control class whose windows keep one pointer in their extra bytes (index 0).
void RegisterControlClass(LPCWSTR className, WNDPROC procedure, UINT classStyle = CS_HREDRAW | CS_VREDRAW);

// The control's state record, or null before WM_NCCREATE and after WM_NCDESTROY. GWL_USERDATA is left to
// whoever subclasses the control.
template <class State>
State* ControlState(HWND window) {
    return reinterpret_cast<State*>(GetWindowLongW(window, 0));
}

template <class State>
State* CreateControlState(HWND window) {
    auto* state = new State();
    SetWindowLongW(window, 0, reinterpret_cast<LONG_PTR>(state));
    return state;
}

template <class State>
void DestroyControlState(HWND window) {
    delete ControlState<State>(window);
    SetWindowLongW(window, 0, 0);
}

// WM_COMMAND(MAKEWPARAM(id, code), control) to the control's parent.
void NotifyParent(HWND control, WORD code);

// WM_SETFONT and WM_GETFONT for a control that keeps its font in `font`; false for any other message.
bool HandleFontMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam, HFONT& font,
                       LRESULT& result);

// The window text as a string, read through the window's own messages.
std::u16string ControlText(HWND control);

// Client-area point of a mouse message's lParam (signed, so a captured pointer left of the window is < 0).
POINT MousePoint(LPARAM lParam);
bool PointInClient(HWND control, POINT point);

// The register function of each standard control class.
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterScrollBarClass();
void RegisterProgressClass();
void RegisterUpDownClass();
