/*
 * Wraps a STATIC child window and ends commands reflected to it with result 0; other messages take
 * Widget's usual path.
 */
#include "ui/StaticWidget.h"

StaticWidget::StaticWidget(Widget* parent, const WString& caption) {
    CreateAsChild(parent, u"STATIC", caption.CStr(), SS_LEFT);
}

bool StaticWidget::HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND)
        return Widget::HandleMessage(result, message, wParam, lParam);
    result = 0;
    return true;
}
