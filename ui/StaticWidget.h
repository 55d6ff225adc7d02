// A static text.
#pragma once

#include "ui/Widget.h"

class StaticWidget : public Widget {
public:
    StaticWidget(Widget* parent, const WString& caption);

    // Commands reflected to a static text are swallowed.
    bool HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) override;
};
