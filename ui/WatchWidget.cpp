/*
 * Shows each message to MessageHook as a local copy, so the hook's edits never alter what Widget
 * handles.
 */
#include "ui/WatchWidget.h"

WatchWidget::WatchWidget(Widget* parent) {
    CreateAsChild(parent, u"STATIC", u"none", SS_LEFT);
}

bool WatchWidget::HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) {
    WatchedMessage watched{message, wParam, lParam};
    CallHook(MessageHook, &watched);
    return Widget::HandleMessage(result, message, wParam, lParam);
}
