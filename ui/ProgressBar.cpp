/*
 * Creates a progress bar from the element's properties and moves it on request. The window is made
 * in CreateControl, not in the constructor, because its style depends on Smooth and Vertical,
 * which are set after construction.
 */
#include "ui/ProgressBar.h"

#include "platform/CommCtrl.h"
#include "ui/ProgressWidget.h"

void ProgressBar::CreateControl() {
    if (Control == nullptr) {
        DWORD style = 0;
        if (Smooth != 0)
            style |= PBS_SMOOTH;
        if (Vertical == 1)
            style |= PBS_VERTICAL;
        Control = MakeWidget<ProgressWidget>(Parent, style);
        // wParam is the lower limit and lParam the upper.
        SendMessageW(Control->Handle, PBM_SETRANGE32, 0, Max);
        SendMessageW(Control->Handle, CCM_SETBKCOLOR, 0, static_cast<LPARAM>(BarBackColor));
    }
    ApplyProperties();
}

void ProgressBar::SetPosition(void* self, Value* value, uint16_t) {
    auto* e = static_cast<ProgressBar*>(self);
    if (e->Control != nullptr)
        SendMessageW(e->Control->Handle, PBM_SETPOS, static_cast<WPARAM>(ToInt(*value)), 0);
}
