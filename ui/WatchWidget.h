// A static text that reports every message it receives, for watching what a window gets.
#pragma once

#include "ui/Widget.h"

// What MessageHook receives. wParam and lParam keep their full width, so that a pointer they carry
// survives.
struct WatchedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class WatchWidget : public Widget {
public:
    explicit WatchWidget(Widget* parent);

    bool HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) override;

    Hook* MessageHook = nullptr;
};
