// A single-line edit field.
#pragma once

#include "ui/Widget.h"

class EditWidget : public Widget {
public:
    EditWidget(Widget* parent, const WString& caption);

    // A change of the text calls ChangeHook; every command is swallowed.
    bool HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) override;

    Hook* ChangeHook = nullptr;
};
