// Faces made from a LOGFONTW: found through fontconfig, rendered by FreeType into antialiased glyphs.
#pragma once

#include "platform/WinGdi.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Glyph {
    int left = 0;  // from the pen position to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top edge
    int width = 0; // bitmap size
    int height = 0;
    int advance = 0; // pen movement, in whole pixels
    std::vector<uint8_t> coverage;
};

struct FontMetrics {
    int ascent = 0; // the cell is ascent + descent high; the baseline lies ascent below its top
    int descent = 0;
    int internalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int underlineOffset = 1; // below the baseline
    int strikeoutOffset = 1; // above the baseline
    int lineThickness = 1;
};

// The face file is opened when something first measures or draws with the face: every widget gets a
// default font first, which nearly every element replaces before anything is drawn.
struct FontFace {
    struct Renderer;
    explicit FontFace(std::unique_ptr<Renderer> renderer);
    ~FontFace();

    std::string file; // the face file fontconfig found
    const FontMetrics& Metrics();
    const Glyph& GlyphFor(char32_t character);
    int Height() {
        const FontMetrics& m = Metrics();
        return m.ascent + m.descent;
    }

private:
    std::unique_ptr<Renderer> renderer_;
};

// Null when no face can be found at all.
std::shared_ptr<FontFace> MakeFontFace(const LOGFONTW& font);
