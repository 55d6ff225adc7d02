// The font description visual elements keep, and the font made from it.
#pragma once

#include "platform/WinGdi.h"
#include "text/WString.h"

#include <cstdint>

namespace FontStyle {
constexpr uint8_t Bold = 0x1;
constexpr uint8_t Italic = 0x2;
constexpr uint8_t Underline = 0x4;
constexpr uint8_t Strikeout = 0x8;
} // namespace FontStyle

struct FontRecord {
    WString FaceName;
    uint8_t Size = 0;
    uint8_t Style = 0; // FontStyle bits
    // Carried with the record and copied with it; the font made from the record does not use it.
    uint32_t Extra = 0;
    // Carried and copied too; element fonts are made with charset 0.
    uint8_t Charset = 0;
};

FontRecord MakeFontRecord(const WString& faceName, uint8_t size, uint8_t style, uint32_t extra,
                          uint8_t charset);

// Height size + 6, width size / 2 + 1, bold, italic, underline and strikeout from the style, the face name
// cut to what a LOGFONTW holds.
LOGFONTW FontRecordToLogFont(const FontRecord& record);
HFONT MakeFont(const FontRecord& record);
