// A radio button that checks itself when clicked.
#pragma once

#include "ui/ButtonWidget.h"

class RadioButtonWidget : public ButtonWidget {
public:
    RadioButtonWidget(Widget* parent, const WString& caption)
        : ButtonWidget(parent, caption, BS_AUTORADIOBUTTON) {}
};
