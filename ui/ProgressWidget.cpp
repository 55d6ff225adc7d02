/*
 * Creates a progress bar window, first initializing the common controls that register its class.
 */
#include "ui/ProgressWidget.h"

#include "platform/CommCtrl.h"

ProgressWidget::ProgressWidget(Widget* parent, DWORD style) {
    InitCommonControls();
    CreateAsChild(parent, PROGRESS_CLASSW, nullptr, style);
}
