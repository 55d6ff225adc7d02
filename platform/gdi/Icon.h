// Icons: square ARGB pictures behind HICON handles.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <vector>

struct IconImage {
    int size = 0;                 // width and height
    std::vector<uint32_t> pixels; // 0xAARRGGBB, row by row
};

const IconImage* FindIcon(HICON icon);
// Destroys every icon handed out (for the testing reset).
void ForgetAllIcons();
