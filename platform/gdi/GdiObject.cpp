/*
 * Holds brushes and fonts in one handle table and answers what colour or face a handle stands for.
 * Stock objects, system colour brushes and the system font are made on first request, cached in
 * statics and marked permanent. That mark keeps them through DeleteObject and
 * ForgetMadeGdiObjects, so the cached handles stay valid. Objects a caller creates lack it and are
 * removed by either.
 */
#include "platform/gdi/GdiObject.h"

#include "platform/gdi/Font.h"
#include "platform/kernel/HandleTable.h"

#include <array>

namespace {

HandleTable<GdiObject>& Objects() {
    static HandleTable<GdiObject> objects;
    return objects;
}

HGDIOBJ AddPermanentBrush(COLORREF color, bool hollow) {
    auto brush = std::make_unique<GdiObject>();
    brush->color = color;
    brush->hollow = hollow;
    brush->permanent = true;
    return Objects().Add<HGDIOBJ>(std::move(brush));
}

HGDIOBJ MakeSystemFont() {
    LOGFONTW font{};
    // A positive height is the full cell, ascent plus descent. The face name stays empty, which
    // leads the font search to its default sans faces.
    font.lfHeight = 16;
    font.lfWeight = FW_NORMAL;
    std::shared_ptr<FontFace> face = MakeFontFace(font);
    if (face == nullptr)
        return nullptr;
    auto object = std::make_unique<GdiObject>();
    object->kind = GdiObject::Kind::Font;
    object->face = face;
    object->permanent = true;
    return Objects().Add<HGDIOBJ>(std::move(object));
}

constexpr int SystemColorCount = COLOR_INFOBK + 1;

} // namespace

GdiObject* FindGdiObject(HGDIOBJ object) {
    return object == nullptr ? nullptr : Objects().Find(object);
}

// A brush handle may also be a system colour index plus one, so small values are tested before the
// table: COLOR_WINDOW is 5, handle 6 gives GetSysColor(5). Returns false, leaving color untouched,
// for hollow brushes, fonts and unknown handles.
bool BrushColor(HBRUSH brush, COLORREF& color) {
    auto value = reinterpret_cast<uintptr_t>(brush);
    if (value >= 1 && value <= SystemColorCount) {
        color = GetSysColor(static_cast<int>(value - 1));
        return true;
    }
    GdiObject* object = FindGdiObject(brush);
    if (object == nullptr || object->kind != GdiObject::Kind::Brush || object->hollow)
        return false;
    color = object->color;
    return true;
}

// Anything that is not a live font falls back to the system font; the result is null only when
// that has no face either. The object keeps ownership of the face.
FontFace* FaceOf(HFONT font) {
    GdiObject* object = FindGdiObject(font);
    if (object == nullptr || object->kind != GdiObject::Kind::Font)
        object = FindGdiObject(GetStockObject(SYSTEM_FONT));
    return object != nullptr ? object->face.get() : nullptr;
}

void ForgetMadeGdiObjects() {
    Objects().RemoveIf([](const GdiObject& object) { return !object.permanent; });
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    auto brush = std::make_unique<GdiObject>();
    brush->color = color & 0x00FFFFFF;
    return Objects().Add<HBRUSH>(std::move(brush));
}

HBRUSH WINAPI GetSysColorBrush(int index) {
    static std::array<HGDIOBJ, SystemColorCount> brushes{};
    // As unsigned, a negative index becomes a huge value and fails the range check below along
    // with the too large ones.
    auto plain = static_cast<unsigned>(index) & ~static_cast<unsigned>(SYS_COLOR_INDEX_FLAG);
    if (plain >= SystemColorCount)
        return nullptr;
    if (brushes[plain] == nullptr)
        brushes[plain] = AddPermanentBrush(GetSysColor(static_cast<int>(plain)), false);
    return static_cast<HBRUSH>(brushes[plain]);
}

HGDIOBJ WINAPI GetStockObject(int object) {
    // Indexed by the stock brush number, from WHITE_BRUSH at 0 to BLACK_BRUSH at 4; NULL_BRUSH, 5,
    // has no entry and is made hollow instead.
    static const std::array<COLORREF, 5> grays{RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                               RGB(64, 64, 64), RGB(0, 0, 0)};
    static std::array<HGDIOBJ, NULL_BRUSH + 1> brushes{};
    if (object >= WHITE_BRUSH && object <= NULL_BRUSH) {
        if (brushes[object] == nullptr)
            brushes[object] =
                object == NULL_BRUSH ? AddPermanentBrush(0, true) : AddPermanentBrush(grays[object], false);
        return brushes[object];
    }
    if (object == SYSTEM_FONT) {
        // Made once, so a failure to find a face is remembered as null too.
        static HGDIOBJ systemFont = MakeSystemFont();
        return systemFont;
    }
    return nullptr;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    GdiObject* found = FindGdiObject(object);
    if (found == nullptr)
        return FALSE;
    // Deleting a permanent object succeeds but leaves it in place, since other callers share its
    // handle.
    if (!found->permanent)
        Objects().Remove(object);
    return TRUE;
}

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* font) {
    if (font == nullptr)
        return nullptr;
    std::shared_ptr<FontFace> face = MakeFontFace(*font);
    if (face == nullptr)
        return nullptr;
    auto object = std::make_unique<GdiObject>();
    object->kind = GdiObject::Kind::Font;
    // Fonts of the same description share one face, so deleting this object drops just its own
    // reference.
    object->face = face;
    return Objects().Add<HFONT>(std::move(object));
}
