// A push button element: a tap raises OnMouseDown at the press, OnMouseUp and then OnClick (with a copy of
// Data) at the release.
#pragma once

#include "ui/ControlElement.h"

struct Button : ControlElement {
    explicit Button(Widget* parent) : Parent(parent) {}

    void CreateControl() override;

    Widget* Parent = nullptr;
    Value Data;
    Link* OnClick = nullptr;
};
