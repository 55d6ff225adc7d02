// Invalidation and the paint cycle.
#pragma once

#include "platform/user/WindowTree.h"

// Every window under the area (screen coordinates) and the bare screen there get painted anew: what a
// window uncovers or covers when it appears, moves, changes size or goes.
void InvalidateScreenArea(const RECT& area);
// Shows or hides the window without a message, and has what it covers or uncovers painted.
void ChangeVisibility(Window& window, bool shown);
// Paints every invalid shown window, parents before children, then presents the screen.
void RunPaintCycle();
// Paints one window now if it is invalid.
void PaintWindow(HWND handle);
