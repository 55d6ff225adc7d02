// The drawing library: the screen, device contexts, drawing objects, fonts and text drawing, rectangles,
// icons and PNG snapshots.
#include "platform/gdi/Screen.h"

#include "platform/Settings.h"
#include "platform/WinGdi.h"
#include "platform/backend/Backend.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

SIZE ScreenSizeSetting() {
    SIZE size{320, 320};
    std::string text = Settings::Get("SCREEN");
    int width = 0;
    int height = 0;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) == 2 && width > 0 && height > 0 &&
        width <= 8192 && height <= 8192)
        size = SIZE{width, height};
    return size;
}

namespace {

void ScreenMoved(uint32_t* pixels);

// The screen is made when the first top-level window is, which opens the display: drawing straight into
// the display's memory keeps one screen's worth of pixels instead of two.
Screen MakeScreen() {
    Screen s;
    SIZE size = ScreenSizeSetting();
    s.width = size.cx;
    s.height = size.cy;
    size_t count = static_cast<size_t>(s.width) * static_cast<size_t>(s.height);
    s.pixels = CurrentBackend().ShareScreen(s.width, s.height, &ScreenMoved);
    if (s.pixels != nullptr) {
        std::fill_n(s.pixels, count, 0u);
    } else {
        s.own.assign(count, 0);
        s.pixels = s.own.data();
    }
    return s;
}

} // namespace

Screen& TheScreen() {
    static Screen screen = MakeScreen();
    return screen;
}

namespace {

void ScreenMoved(uint32_t* pixels) {
    TheScreen().pixels = pixels;
}

} // namespace

void Screen::Fill(const RECT& area, COLORREF color) {
    RECT r = Intersect(area, Bounds());
    uint32_t pixel = ToPixel(color);
    if (IsEmptyRect(r))
        return;
    // The first row is filled pixel by pixel and copied into the others: a copy moves many pixels at a
    // time, and the paint cycle fills whole backgrounds.
    size_t stride = static_cast<size_t>(width);
    size_t count = static_cast<size_t>(r.right - r.left);
    uint32_t* first = &pixels[static_cast<size_t>(r.top) * stride + static_cast<size_t>(r.left)];
    std::fill_n(first, count, pixel);
    for (int y = r.top + 1; y < r.bottom; ++y)
        std::memcpy(first + static_cast<size_t>(y - r.top) * stride, first, count * sizeof(uint32_t));
    changed = true;
}

void Screen::Blend(int x, int y, COLORREF color, unsigned coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height || coverage == 0)
        return;
    uint32_t& target = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    uint32_t source = ToPixel(color);
    uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t s = (source >> shift) & 0xFF;
        uint32_t d = (target >> shift) & 0xFF;
        mixed |= ((s * coverage + d * (255 - coverage) + 127) / 255) << shift;
    }
    target = mixed;
    changed = true;
}

COLORREF Screen::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return CLR_INVALID;
    return FromPixel(pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
}

void PresentScreen() {
    Screen& screen = TheScreen();
    if (!screen.changed)
        return;
    screen.changed = false;
    CurrentBackend().Present(screen.pixels, screen.width, screen.height);
}
