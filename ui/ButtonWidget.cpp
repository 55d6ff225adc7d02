#include "ui/ButtonWidget.h"

ButtonWidget::ButtonWidget(Widget* parent, const WString& caption, DWORD style) {
    CreateAsChild(parent, u"BUTTON", caption.CStr(), style);
}

bool ButtonWidget::HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND)
        return Widget::HandleMessage(result, message, wParam, lParam);
    if (wParam == BN_CLICKED)
        CallHook(CommandHook, nullptr);
    result = 0;
    return true;
}
