// The program's own icon, drawn here rather than read from the program file: a grid of coloured buttons,
// like the shell's screen.
#include "platform/gdi/Icon.h"

#include "platform/ShellApi.h"
#include "platform/kernel/HandleTable.h"

#include <array>
#include <memory>

namespace {

HandleTable<IconImage>& Icons() {
    static HandleTable<IconImage> icons;
    return icons;
}

void FillSquare(IconImage& icon, int left, int top, int side, uint32_t color) {
    for (int y = top; y < top + side; ++y)
        for (int x = left; x < left + side; ++x)
            icon.pixels[static_cast<size_t>(y * icon.size + x)] = color;
}

// Three rows of three buttons on a dark rounded tile.
IconImage LargeIcon() {
    constexpr std::array<uint32_t, 9> faces{0xFFE53935, 0xFF43A047, 0xFF1E88E5, 0xFFFDD835, 0xFFFB8C00,
                                            0xFF8E24AA, 0xFF00ACC1, 0xFFD81B60, 0xFFEEEEEE};
    IconImage icon;
    icon.size = 32;
    icon.pixels.assign(32 * 32, 0xFF263238);
    for (int corner : {0, 31})
        for (int other : {0, 31}) {
            icon.pixels[static_cast<size_t>(corner * 32 + other)] = 0; // transparent corners
        }
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            int left = 2 + column * 10;
            int top = 2 + row * 10;
            FillSquare(icon, left, top, 8, 0xFF101010); // the button's shadow edge
            FillSquare(icon, left, top, 7, faces[static_cast<size_t>(row * 3 + column)]);
        }
    return icon;
}

// Half the size, each pixel the mean of four.
IconImage SmallIcon(const IconImage& large) {
    IconImage icon;
    icon.size = large.size / 2;
    icon.pixels.resize(static_cast<size_t>(icon.size * icon.size));
    for (int y = 0; y < icon.size; ++y)
        for (int x = 0; x < icon.size; ++x) {
            uint32_t mixed = 0;
            for (int shift = 0; shift <= 24; shift += 8) {
                uint32_t sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += (large.pixels[static_cast<size_t>((2 * y + dy) * large.size + 2 * x + dx)] >>
                                shift) &
                               0xFF;
                mixed |= (sum / 4) << shift;
            }
            icon.pixels[static_cast<size_t>(y * icon.size + x)] = mixed;
        }
    return icon;
}

} // namespace

void ForgetAllIcons() {
    Icons().Clear();
}

const IconImage* FindIcon(HICON icon) {
    return icon == nullptr ? nullptr : Icons().Find(icon);
}

UINT WINAPI ExtractIconExW(LPCWSTR, int iconIndex, HICON* large, HICON* small, UINT icons) {
    // The program file carries exactly one icon, whatever file name it is asked by.
    if (iconIndex == -1 && large == nullptr && small == nullptr)
        return 1;
    if (iconIndex != 0 || icons == 0)
        return 0;
    IconImage picture = LargeIcon();
    if (small != nullptr)
        *small = Icons().Add<HICON>(std::make_unique<IconImage>(SmallIcon(picture)));
    if (large != nullptr)
        *large = Icons().Add<HICON>(std::make_unique<IconImage>(picture));
    return 1;
}

BOOL WINAPI DestroyIcon(HICON icon) {
    return Icons().Remove(icon) ? TRUE : FALSE;
}
