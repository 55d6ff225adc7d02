// A check box that toggles itself when clicked.
#pragma once

#include "ui/ButtonWidget.h"

class CheckBoxWidget : public ButtonWidget {
public:
    CheckBoxWidget(Widget* parent, const WString& caption) : ButtonWidget(parent, caption, BS_AUTOCHECKBOX) {}
};
