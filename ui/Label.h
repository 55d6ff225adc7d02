// A static text element; its window exists from construction on.
#pragma once

#include "ui/ControlElement.h"

struct Label : ControlElement {
    explicit Label(Widget* parent);
};
