// A scroll bar control over the range Min to Max; it moves itself by the scroll codes it receives.
#pragma once

#include "ui/Widget.h"

class ScrollBarWidget : public Widget {
public:
    // style: SBS_HORZ or SBS_VERT.
    ScrollBarWidget(Widget* parent, uint16_t style);

    bool HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) override;

    // The bar itself runs from 0 to Max - Min; Min is added to every position reported.
    void SetRange();
    int32_t GetPosition();

    int32_t Min = 0;
    int32_t Max = 0;
    // Called with the new position (plus Min) after every scroll.
    Hook* PositionHook = nullptr;
    // Called with the position (without Min) when a scroll ends.
    Hook* EndScrollHook = nullptr;

private:
    void Scroll(WPARAM wParam);
};
