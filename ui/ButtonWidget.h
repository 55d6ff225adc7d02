// A push button; radio buttons and check boxes are buttons of other styles and report clicks the same way.
#pragma once

#include "ui/Widget.h"

class ButtonWidget : public Widget {
public:
    ButtonWidget(Widget* parent, const WString& caption) : ButtonWidget(parent, caption, BS_PUSHBUTTON) {}

    // A click calls CommandHook; every other button notification is swallowed.
    bool HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    ButtonWidget(Widget* parent, const WString& caption, DWORD style);
};
