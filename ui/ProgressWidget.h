// A progress bar of the common controls.
#pragma once

#include "ui/Widget.h"

class ProgressWidget : public Widget {
public:
    // style: PBS_SMOOTH, PBS_VERTICAL or both.
    ProgressWidget(Widget* parent, DWORD style);
};
