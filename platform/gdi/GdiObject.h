// The drawing objects behind HBRUSH and HFONT handles, the stock objects and the system colour brushes.
#pragma once

#include "platform/WinGdi.h"
#include "platform/WinUser.h"

#include <memory>

struct FontFace;

struct GdiObject {
    enum class Kind { Brush, Font };
    Kind kind = Kind::Brush;
    COLORREF color = 0;  // a brush's colour
    bool hollow = false; // NULL_BRUSH paints nothing
    std::shared_ptr<FontFace> face;
    bool permanent = false; // stock objects and system colour brushes outlive DeleteObject
};

GdiObject* FindGdiObject(HGDIOBJ object);

// Deletes every brush and font the program made, leaving the stock objects (for the testing reset).
void ForgetMadeGdiObjects();

// The colour a brush paints with. A brush may also be given the platform's way as a system colour
// index + 1. False for a hollow brush or a handle that is none.
bool BrushColor(HBRUSH brush, COLORREF& color);

// The face of a font handle; an unknown handle gives the stock SYSTEM_FONT's face (null without fonts).
FontFace* FaceOf(HFONT font);
