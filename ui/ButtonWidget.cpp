/*
 * Wraps the system button window and routes the commands sent to it: clicks go to CommandHook
 * through SwallowCommand, while other messages go to Widget.
 */
#include "ui/ButtonWidget.h"

ButtonWidget::ButtonWidget(Widget* parent, const WString& caption, DWORD style) {
    CreateAsChild(parent, u"BUTTON", caption.CStr(), style);
}

bool ButtonWidget::HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND)
        return Widget::HandleMessage(result, message, wParam, lParam);
    return SwallowCommand(result, wParam, BN_CLICKED, CommandHook);
}
