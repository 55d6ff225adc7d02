/*
 * Wraps a single-line system edit window and turns its EN_CHANGE command into a call of
 * ChangeHook; messages other than commands go to Widget.
 */
#include "ui/EditWidget.h"

EditWidget::EditWidget(Widget* parent, const WString& caption) {
    CreateAsChild(parent, u"EDIT", caption.CStr(), ES_AUTOHSCROLL);
}

bool EditWidget::HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND)
        return Widget::HandleMessage(result, message, wParam, lParam);
    return SwallowCommand(result, wParam, EN_CHANGE, ChangeHook);
}
