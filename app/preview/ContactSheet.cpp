/*
 * Lays the snapshots of a walk out in a grid, each under its label, and saves the grid as PNG
 * sheets. WriteContactSheets cuts the list of screens into runs of at most ScreensPerSheet and
 * hands each run to WriteSheet, which sizes the sheet by the run's first snapshot, fills it with
 * the background and then draws label and picture cell by cell. Labels go through the font's
 * glyphs and Blend, pictures are copied row by row. The snapshots must already be in the folder
 * when this runs.
 */
#include "app/preview/ContactSheet.h"

#include "platform/gdi/Font.h"
#include "platform/gdi/Png.h"

#include <png.h>

#include <algorithm>

namespace {

constexpr int Columns = 4;
// A sheet holds this many screens at most, so that its picture stays small however long the walk was;
// the screens after them go on further sheets.
constexpr size_t ScreensPerSheet = 16;
constexpr int Margin = 12;
constexpr int LabelHeight = 22;
constexpr uint32_t Background = 0xE8E8E8;
constexpr uint32_t Ink = 0x202020;

struct Sheet {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    // Coverage 0 leaves the pixel as it is and 255 replaces it. In between each channel is mixed
    // in whole numbers: ink 32 over background 232 at coverage 128 gives (32 * 128 + 232 * 127) /
    // 255 = 131. Points outside the sheet are dropped, so a label too long for it is cut at the
    // edge.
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
    // The array's end lies after its terminating zero, so the zero is copied too.
    std::copy(std::begin(face), std::end(face), font.lfFaceName);
    return MakeFontFace(font);
}

// The label is ASCII (section, page and layout), so each byte is one character.
void DrawLabel(Sheet& sheet, FontFace& face, const std::string& text, int left, int top) {
    int pen = left;
    // Glyphs are placed from the baseline, not from the top: glyph.top is how far the first row
    // lies above it.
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

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, row by row
};

// A snapshot read back from its file: the walk keeps no pixels.
Picture ReadPicture(const std::string& path) {
    // A file that cannot be read gives a picture of 0 by 0, which DrawPicture passes over, so its
    // cell shows the label alone.
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return picture;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return picture;
    }
    picture.pixels.reserve(rgb.size() / 3);
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        picture.pixels.push_back((uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2]);
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return picture;
}

// Cuts the picture at the sheet's right and bottom edges; left and top must not be negative. An
// empty picture returns before its pixels are indexed.
void DrawPicture(Sheet& sheet, const Picture& picture, int left, int top) {
    int width = std::min(picture.width, sheet.width - left);
    if (width <= 0)
        return;
    for (int y = 0; y < picture.height && top + y < sheet.height; ++y) {
        const uint32_t* row = &picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width)];
        std::copy(row, row + width,
                  &sheet.pixels[static_cast<size_t>(top + y) * static_cast<size_t>(sheet.width) +
                                static_cast<size_t>(left)]);
    }
}

// Each snapshot is read back, drawn and let go in turn: the sheet is the one picture held whole.
bool WriteSheet(const std::string& pngPath, const std::string& folder, const ShownScreen* screens,
                size_t count, FontFace* face) {
    Picture picture = ReadPicture(folder + "/" + screens[0].fileName);
    // Every snapshot is of the same screen.
    int cellWidth = picture.width, cellHeight = picture.height;
    // A short run gets a narrower sheet. The rows are rounded up: 6 screens in 4 columns need (6 +
    // 3) / 4 = 2 rows. The count must be at least 1, or this divides by zero.
    int columns = std::min(Columns, static_cast<int>(count));
    int rows = (static_cast<int>(count) + columns - 1) / columns;
    Sheet sheet;
    sheet.width = Margin + columns * (cellWidth + Margin);
    sheet.height = Margin + rows * (LabelHeight + cellHeight + Margin);
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height), Background);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            picture = ReadPicture(folder + "/" + screens[i].fileName);
        // Screen 5 in 4 columns stands in column 1 of row 1, both counted from 0.
        int left = Margin + static_cast<int>(i) % columns * (cellWidth + Margin);
        int top = Margin + static_cast<int>(i) / columns * (LabelHeight + cellHeight + Margin);
        if (face != nullptr)
            DrawLabel(sheet, *face, ScreenLabel(screens[i]), left, top + 2);
        DrawPicture(sheet, picture, left, top + LabelHeight);
    }
    return WritePng(pngPath, sheet.pixels.data(), sheet.width, sheet.height);
}

} // namespace

// Sections are counted from 0 inside and from 1 in the label, while the page is printed as it is.
// "(switched)" marks a screen that is not in the file's own layout.
std::string ScreenLabel(const ShownScreen& screen) {
    return "section " + std::to_string(screen.section + 1) + ", page " + std::to_string(screen.page) + ", " +
           (screen.large ? "large" : "small") + (screen.fileLayout ? "" : " (switched)");
}

std::vector<std::string> WriteContactSheets(const std::string& folder,
                                            const std::vector<ShownScreen>& screens) {
    std::vector<std::string> written;
    std::shared_ptr<FontFace> face = LabelFace();
    for (size_t first = 0; first < screens.size(); first += ScreensPerSheet) {
        // The number comes from the first screen's index: 16 / 16 + 1 = 2 gives
        // "contact-sheet-2.png".
        std::string name = first == 0
                               ? "contact-sheet.png"
                               : "contact-sheet-" + std::to_string(first / ScreensPerSheet + 1) + ".png";
        size_t count = std::min(ScreensPerSheet, screens.size() - first);
        // The first sheet that fails ends the work, so the names returned are those of an unbroken
        // run of written sheets.
        if (!WriteSheet(folder + "/" + name, folder, &screens[first], count, face.get()))
            break;
        written.push_back(name);
    }
    return written;
}
