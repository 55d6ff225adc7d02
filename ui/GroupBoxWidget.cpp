/*
 * Creates a system button window whose BS_GROUPBOX style draws a captioned frame.
 */
#include "ui/GroupBoxWidget.h"

GroupBoxWidget::GroupBoxWidget(Widget* parent, const WString& caption) {
    CreateAsChild(parent, u"BUTTON", caption.CStr(), BS_GROUPBOX);
}
