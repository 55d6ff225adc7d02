// A progress bar element over the range 0 to Max.
#pragma once

#include "ui/ControlElement.h"

struct ProgressBar : ControlElement {
    explicit ProgressBar(Widget* parent) : Parent(parent) {}

    void CreateControl() override;

    // index 0: the Value's number becomes the position; the control keeps it inside 0 to Max.
    static void SetPosition(void* self, Value* value, uint16_t index);

    Widget* Parent = nullptr;
    uint8_t Vertical = 0; // 1: vertical, anything else horizontal
    uint8_t Smooth = 0;
    int32_t Max = 0;
    uint32_t BarBackColor = 0;
};
