// A pair of up-down arrows of the common controls; a change of position calls PositionHook.
#pragma once

#include "ui/Widget.h"

class UpDownWidget : public Widget {
public:
    UpDownWidget(Widget* parent, DWORD style);

    bool HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Called with the new position, the high word of the scroll message.
    Hook* PositionHook = nullptr;
};
