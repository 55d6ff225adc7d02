// The non-client frame the layer draws around a window's client area: a border or a raised frame, the
// sunken or flat edge of the extended styles, a title bar with the window's text, and the window's own
// scroll bars (WS_VSCROLL, WS_HSCROLL) inside them.
#pragma once

#include "platform/user/WindowTree.h"

constexpr int CaptionHeight = 18;
// The width of a vertical and the height of a horizontal window scroll bar.
constexpr int WindowScrollBarSize = 17;

// The frame's widths on each side of the client area, as the window was last laid out: edges, caption
// and scroll bars.
RECT FrameInsets(const Window& window);
// The same without the scroll bars: where the edges and the caption end, in window coordinates.
RECT InsideEdges(const Window& window);
// What WM_NCHITTEST answers for a point in screen coordinates.
LRESULT HitTestFrame(const Window& window, POINT point);
void DrawFrame(const Window& window);
