// A small program on the layer: three coloured push buttons, a list box, a progress bar and a label in one
// top-level window over the whole screen, with the program's icon. A click on a button adds a line to the
// list and moves the bar one step of four; choosing a line in the list shows it in the label. The same code
// runs on the headless screen in a test and in a real window (tests/controls-program).
#pragma once

#include "platform/windows.h"

#include <cstdio>

namespace ControlsProgram {

constexpr const char16_t* Title = u"Controls";
constexpr COLORREF ButtonColors[] = {RGB(200, 40, 40), RGB(40, 160, 60), RGB(40, 80, 200)};
constexpr const char16_t* ButtonCaptions[] = {u"Red", u"Green", u"Blue"};
constexpr COLORREF WindowColor = RGB(240, 230, 200);
constexpr COLORREF BarColor = RGB(0, 0, 128);
constexpr int BarSteps = 4;

struct Windows {
    HWND window = nullptr;
    HWND buttons[3] = {};
    HWND list = nullptr;
    HWND progress = nullptr;
    HWND label = nullptr;
    HICON icon = nullptr; // the large icon the window was given
};

// Opens the window and its controls. When a record is given, what the program sees is written to it line
// by line as it happens: "down x y" and "up x y" for the left button on a push button (in the button's
// own coordinates, seen by the program's subclass before the button handles it), "clicked <caption>" for
// BN_CLICKED, "close" for WM_CLOSE. Destroying the window posts WM_QUIT.
const Windows& Start(std::FILE* record);
// Destroys the window if it is still there and frees the brushes and icons.
void Stop();

} // namespace ControlsProgram
