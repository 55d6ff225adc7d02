// The top-level window of class "zuWindow": it paints its own background, reflects commands and scroll
// messages to the controls that sent them, posts the quit message when destroyed and lets its element veto
// a close request.
#pragma once

#include "ui/Widget.h"

class MainWindow : public Widget {
public:
    // Registers the window class and creates the window; when the class cannot be registered (a main window
    // already exists in the process) the widget stays without a window.
    MainWindow(const WString& caption, DWORD style);

    bool HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Clears style bits and sets extended style bits by the border style number 0 to 7; other numbers
    // change nothing.
    void ApplyBorderStyle(int16_t number);
    // With null, the program file's own icon.
    void SetIcons(HICON icon);

    HICON LargeIcon = nullptr;
    HICON SmallIcon = nullptr;
    // Called with 0 when the window is activated, 1 when it is deactivated.
    Hook* ActivateHook = nullptr;
    // Called with a pointer to a veto byte (uint8_t) at a close request; nonzero keeps the window open.
    Hook* CloseHook = nullptr;

private:
    bool EraseBackground(LRESULT& result);
};
