// The non-client frame the layer draws around a window's client area: a border, a raised frame and a
// title bar with the window's text.
#pragma once

#include "platform/user/WindowTree.h"

constexpr int CaptionHeight = 18;

// The frame's widths on each side of the client area.
RECT FrameInsets(DWORD frameStyle);
void DrawFrame(const Window& window);
