// The element of the top-level window: it creates and shows the main window at once, starts the network
// through the start list, lets a data link veto a close request, and ends the program.
#pragma once

#include "ui/ControlElement.h"
#include "ui/MainWindow.h"

struct MainForm : ControlElement {
    MainForm() = default;
    // Switches delivery off first: from here on nothing fired reaches a target.
    ~MainForm() override;

    // Only a form with a border style is placed; style 0 keeps the placement the system gave it.
    void ApplyPlacement() override;
    void CreateControl() override;

    // index 3: ends the message loop; the window itself stays.
    static void Close(void* self, Value* value, uint16_t index);

    int16_t BorderStyle = 0;
    // Asked at a close request: a nonzero integer keeps the window open.
    Link* KeepOpenLink = nullptr;
    Link* OnActivate = nullptr;
    Link* OnDeactivate = nullptr;
    Link* OnStart = nullptr;
    Link* OnResize = nullptr;
};
