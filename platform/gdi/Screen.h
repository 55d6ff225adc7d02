// The one framebuffer every window draws into, and its presentation through the backend.
#pragma once

#include "platform/WinTypes.h"
#include "platform/gdi/Rect.h"

#include <cstdint>
#include <vector>

// The screen size: 320 x 320, or what STARTSHELL_SCREEN says as WxH.
SIZE ScreenSizeSetting();

struct Screen {
    int width = 0;
    int height = 0;
    // 0x00RRGGBB, row by row, as the backend presents them: the display's own memory where the backend
    // shares it, else `own`.
    uint32_t* pixels = nullptr;
    std::vector<uint32_t> own;
    bool changed = true; // drawn into since the last Present

    RECT Bounds() const { return RECT{0, 0, width, height}; }
    void Fill(const RECT& area, COLORREF color);
    // Mixes the colour into one pixel with a coverage of 0 to 255.
    void Blend(int x, int y, COLORREF color, unsigned coverage);
    COLORREF Pixel(int x, int y) const;
};

Screen& TheScreen();

// Hands the framebuffer to the backend if anything was drawn since the last time.
void PresentScreen();

inline uint32_t ToPixel(COLORREF color) {
    return (static_cast<uint32_t>(GetRValue(color)) << 16) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
           GetBValue(color);
}
inline COLORREF FromPixel(uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}
