// The scroll bars a window has of its own (WS_VSCROLL, WS_HSCROLL): they lie in its non-client area, next
// to the client area and inside its edges; the window keeps their ranges, the frame draws them, and a
// press on one is tracked here, so that the window hears WM_VSCROLL or WM_HSCROLL as a scroll bar control's
// parent would.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/user/WindowTree.h"

// Where the bar (SB_VERT or SB_HORZ) lies in window coordinates; empty when the window has no such bar.
RECT WindowScrollBarRect(const Window& window, int bar);
void DrawWindowScrollBars(HDC windowDC, const Window& window);

// A press on a window's bar (the WM_NCHITTEST answer HTVSCROLL or HTHSCROLL) at a screen point: the arrow
// or the track scrolls at once, the thumb follows the pointer from now on.
void StartScrollBarTracking(HWND window, LRESULT hit, POINT point);
// While a bar is tracked, the pointer's moves and its release belong to it; true when the event was taken.
bool TrackScrollBar(const InputEvent& event);
// Ends tracking without a word to the window, when it or an ancestor goes or is hidden; null ends whatever
// is tracked.
void StopScrollBarTracking(HWND window);
