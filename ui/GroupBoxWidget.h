// A framed caption around a group of controls; it reports nothing of its own.
#pragma once

#include "ui/Widget.h"

class GroupBoxWidget : public Widget {
public:
    GroupBoxWidget(Widget* parent, const WString& caption);
};
