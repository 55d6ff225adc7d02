#include "app/preview/ContactSheet.h"

#include "platform/gdi/Font.h"
#include "platform/gdi/Png.h"

#include <algorithm>

namespace {

constexpr int Columns = 4;
constexpr int Margin = 12;
constexpr int LabelHeight = 22;
constexpr uint32_t Background = 0xE8E8E8;
constexpr uint32_t Ink = 0x202020;

struct Sheet {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    void Blend(int x, int y, uint32_t color, uint8_t coverage) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        uint32_t& pixel =
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        auto mix = [&](int shift) {
            uint32_t under = (pixel >> shift) & 0xFF, over = (color >> shift) & 0xFF;
            return ((over * coverage + under * (255u - coverage)) / 255u) << shift;
        };
        pixel = mix(16) | mix(8) | mix(0);
    }
};

std::shared_ptr<FontFace> LabelFace() {
    LOGFONTW font{};
    font.lfHeight = -13;
    font.lfWeight = FW_BOLD;
    const char16_t face[] = u"Arial";
    std::copy(std::begin(face), std::end(face), font.lfFaceName);
    return MakeFontFace(font);
}

// The label is ASCII (section, page and layout), so each byte is one character.
void DrawLabel(Sheet& sheet, FontFace& face, const std::string& text, int left, int top) {
    int pen = left;
    int baseline = top + face.Metrics().ascent;
    for (char c : text) {
        const Glyph& glyph = face.GlyphFor(static_cast<unsigned char>(c));
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x)
                sheet.Blend(pen + glyph.left + x, baseline - glyph.top + y, Ink,
                            glyph.coverage[static_cast<size_t>(y * glyph.width + x)]);
        }
        pen += glyph.advance;
    }
}

void DrawScreen(Sheet& sheet, const ShownScreen& screen, int left, int top) {
    for (int y = 0; y < screen.height; ++y) {
        const uint32_t* row = &screen.pixels[static_cast<size_t>(y) * static_cast<size_t>(screen.width)];
        std::copy(row, row + screen.width,
                  &sheet.pixels[static_cast<size_t>(top + y) * static_cast<size_t>(sheet.width) +
                                static_cast<size_t>(left)]);
    }
}

} // namespace

std::string ScreenLabel(const ShownScreen& screen) {
    return "section " + std::to_string(screen.section + 1) + ", page " + std::to_string(screen.page) + ", " +
           (screen.large ? "large" : "small") + (screen.fileLayout ? "" : " (switched)");
}

bool WriteContactSheet(const std::string& pngPath, const std::vector<ShownScreen>& screens) {
    if (screens.empty())
        return false;
    int cellWidth = 0, cellHeight = 0;
    for (const ShownScreen& screen : screens) {
        cellWidth = std::max(cellWidth, screen.width);
        cellHeight = std::max(cellHeight, screen.height);
    }
    int columns = std::min(Columns, static_cast<int>(screens.size()));
    int rows = (static_cast<int>(screens.size()) + columns - 1) / columns;
    Sheet sheet;
    sheet.width = Margin + columns * (cellWidth + Margin);
    sheet.height = Margin + rows * (LabelHeight + cellHeight + Margin);
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height), Background);
    std::shared_ptr<FontFace> face = LabelFace();
    for (size_t i = 0; i < screens.size(); ++i) {
        int left = Margin + static_cast<int>(i) % columns * (cellWidth + Margin);
        int top = Margin + static_cast<int>(i) / columns * (LabelHeight + cellHeight + Margin);
        if (face)
            DrawLabel(sheet, *face, ScreenLabel(screens[i]), left, top + 2);
        DrawScreen(sheet, screens[i], left, top + LabelHeight);
    }
    return WritePng(pngPath, sheet.pixels.data(), sheet.width, sheet.height);
}
