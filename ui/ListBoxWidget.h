// A list box whose lines are reached through a LineList; a selection change by the user calls CommandHook.
#pragma once

#include "text/ListBoxLines.h"
#include "ui/Widget.h"

class ListBoxWidget : public Widget {
public:
    explicit ListBoxWidget(Widget* parent);

    bool HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) override;

    std::unique_ptr<ListBoxLines> Lines;
};
