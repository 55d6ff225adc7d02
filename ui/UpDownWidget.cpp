/*
 * Wraps an up-down control and hands its scroll position to PositionHook as an integer in the
 * pointer argument.
 */
#include "ui/UpDownWidget.h"

#include "platform/CommCtrl.h"

UpDownWidget::UpDownWidget(Widget* parent, DWORD style) {
    // Registers the up-down class, so it must precede the window's creation.
    InitCommonControls();
    CreateAsChild(parent, UPDOWN_CLASSW, nullptr, style);
}

bool UpDownWidget::HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HSCROLL || message == WM_VSCROLL)
        CallHook(PositionHook, reinterpret_cast<void*>(static_cast<uintptr_t>(HIWORD(wParam))));
    return Widget::HandleMessage(result, message, wParam, lParam);
}
