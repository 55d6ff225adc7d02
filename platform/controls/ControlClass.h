// What every standard control class of the layer shares: its registration, the state record behind the
// pointer in its window's extra bytes, and the WM_COMMAND notifications it sends its parent.
#pragma once

#include "platform/WinGdi.h"
#include "platform/WinUser.h"

#include <memory>
#include <string>

// Registers a control class whose windows keep one pointer in their extra bytes (index 0).
void RegisterControlClass(LPCWSTR className, WNDPROC procedure, UINT classStyle = CS_HREDRAW | CS_VREDRAW);

// The pointer in the control's extra bytes, read as GetWindowLongPtrW(window, 0) reads it; every message
// to a control asks for it, and the window is nearly always the one found last.
LONG_PTR ControlStatePointer(HWND window);

// The control's state record, or null before WM_NCCREATE and after WM_NCDESTROY. GWL_USERDATA is left to
// whoever subclasses the control.
template <class State>
State* ControlState(HWND window) {
    return reinterpret_cast<State*>(ControlStatePointer(window));
}

// Keeps a control's state alive for as long as its window exists. The pointer in the extra bytes is what
// the control uses; this ownership only makes sure that the state of a window that disappears without
// WM_NCDESTROY (the test interface forgets windows that way) is still released.
void AdoptControlState(HWND window, std::shared_ptr<void> state);
void ReleaseControlState(HWND window);

template <class State>
State* CreateControlState(HWND window) {
    auto state = std::make_shared<State>();
    SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(state.get()));
    AdoptControlState(window, state);
    return state.get();
}

template <class State>
void DestroyControlState(HWND window) {
    SetWindowLongPtrW(window, 0, 0);
    ReleaseControlState(window);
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
