/*
 * Builds font descriptions and turns them into GDI fonts: MakeFont converts the record to a
 * LOGFONTW and hands that to the system.
 */
#include "ui/FontRecord.h"

#include <algorithm>

FontRecord MakeFontRecord(const WString& faceName, uint8_t size, uint8_t style, uint32_t extra,
                          uint8_t charset) {
    FontRecord record;
    record.FaceName = faceName;
    record.Size = size;
    record.Style = style;
    record.Extra = extra;
    record.Charset = charset;
    return record;
}

// Size 10 with style 5 gives height 16, width 6, bold and underlined. Fields not set here stay 0
// from the initializer, the charset among them.
LOGFONTW FontRecordToLogFont(const FontRecord& record) {
    LOGFONTW font{};
    font.lfHeight = record.Size + 6;
    font.lfWidth = record.Size / 2 + 1;
    font.lfWeight = (record.Style & FontStyle::Bold) != 0 ? FW_BOLD : FW_DONTCARE;
    font.lfItalic = (record.Style & FontStyle::Italic) != 0 ? 1 : 0;
    font.lfUnderline = (record.Style & FontStyle::Underline) != 0 ? 1 : 0;
    font.lfStrikeOut = (record.Style & FontStyle::Strikeout) != 0 ? 1 : 0;
    // One place is kept for the terminator, so with LF_FACESIZE 32 a longer name is cut to 31
    // characters.
    int32_t length = std::min<int32_t>(record.FaceName.Length(), LF_FACESIZE - 1);
    std::copy_n(record.FaceName.CStr(), length, font.lfFaceName);
    font.lfFaceName[length] = 0;
    return font;
}

// Each call creates a new GDI font; nothing is cached.
HFONT MakeFont(const FontRecord& record) {
    LOGFONTW font = FontRecordToLogFont(record);
    return CreateFontIndirectW(&font);
}
