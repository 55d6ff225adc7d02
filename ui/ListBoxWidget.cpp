/*
 * Creates a system list box together with the line list that works on its window, and reports
 * selection changes through CommandHook.
 */
#include "ui/ListBoxWidget.h"

ListBoxWidget::ListBoxWidget(Widget* parent) {
    CreateAsChild(parent, u"LISTBOX", nullptr, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL);
    // Comes after CreateAsChild because the line list is given the window handle.
    Lines = std::make_unique<ListBoxLines>(Handle);
}

bool ListBoxWidget::HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && wParam == LBN_SELCHANGE)
        CallHook(CommandHook, nullptr);
    return Widget::HandleMessage(result, message, wParam, lParam);
}
