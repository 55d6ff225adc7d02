// Text into a device context: runs of glyphs, their measures, and DrawTextW's lines and alignment.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Screen.h"

#include <algorithm>
#include <string_view>

namespace {

// Calls visit(codePoint, index of its first unit) for each character; a lone surrogate stands for itself.
template <class Visit>
void ForEachCharacter(std::u16string_view text, Visit visit) {
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        size_t first = i;
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The inner ++i consumes the
        // second unit, so the index passed on has to be saved beforehand.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        visit(c, first);
    }
}

int RunWidth(FontFace& face, std::u16string_view text) {
    int width = 0;
    ForEachCharacter(text, [&](char32_t c, size_t) { width += face.GlyphFor(c).advance; });
    return width;
}

void BlitGlyph(const Glyph& glyph, int penX, int baseline, COLORREF color, const RECT& clip) {
    Screen& screen = TheScreen();
    for (int y = 0; y < glyph.height; ++y) {
        // The glyph's top counts rows upwards from the baseline to its first row: with baseline 20
        // and top 12, row 0 lands on screen row 8.
        int sy = baseline - glyph.top + y;
        if (sy < clip.top || sy >= clip.bottom)
            continue;
        for (int x = 0; x < glyph.width; ++x) {
            int sx = penX + glyph.left + x;
            if (sx >= clip.left && sx < clip.right)
                screen.Blend(sx, sy, color, glyph.coverage[static_cast<size_t>(y * glyph.width + x)]);
        }
    }
}

// One line of text with its cell's top-left at (x, y) in the context's coordinates; `limit` (context
// coordinates, or null) narrows the drawing further. dx, when given, sets each character's advance.
void DrawRun(DeviceContext& dc, FontFace& face, int x, int y, std::u16string_view text, const RECT* limit,
             const int* dx = nullptr) {
    // Glyphs and lines go straight to the screen, so the origin is added here by hand; FillArea is
    // given context coordinates instead.
    POINT origin = dc.Origin();
    int width = 0;
    // The width is needed before anything is drawn, for the background and the lines. dx is
    // indexed by UTF-16 unit, and a surrogate pair takes the entry of its first unit.
    ForEachCharacter(
        text, [&](char32_t c, size_t i) { width += dx != nullptr ? dx[i] : face.GlyphFor(c).advance; });
    RECT cell{x, y, x + width, y + face.Height()};
    // The background has to come before the glyphs, because their partly covered edge pixels are
    // mixed with what is already on the screen.
    if (dc.bkMode == OPAQUE)
        FillArea(dc, limit != nullptr ? Intersect(cell, *limit) : cell, dc.bkColor);
    int baseline = origin.y + y + face.Metrics().ascent;
    const FontMetrics& m = face.Metrics();
    // The whole run is drawn again for each clip rectangle. This relies on the rectangles being
    // disjoint: a pixel visited twice would be blended twice and its soft edge would come out too
    // heavy.
    for (RECT clip : dc.Clip()) {
        if (limit != nullptr)
            clip = Intersect(clip, Offset(*limit, origin.x, origin.y));
        if (IsEmptyRect(clip))
            continue;
        // The pen starts afresh for each clip rectangle and advances past skipped glyphs too, so a
        // character keeps its position whichever rectangle shows it.
        int pen = origin.x + x;
        ForEachCharacter(text, [&](char32_t c, size_t i) {
            const Glyph& glyph = face.GlyphFor(c);
            // Most of a caption far wider than its window lies outside the clip: only what reaches it is
            // blended, so a long text costs a look-up a character, not its pixels.
            if (pen + glyph.left < clip.right && pen + glyph.left + glyph.width > clip.left)
                BlitGlyph(glyph, pen, baseline, dc.textColor, clip);
            pen += dx != nullptr ? dx[i] : glyph.advance;
        });
        RECT line = Offset(cell, origin.x, origin.y);
        // The underline offset counts down from the baseline and the strikeout offset up from it.
        // Both lines span the full advance width of the run, spaces included, and an empty
        // intersection draws nothing.
        if (m.underline)
            TheScreen().Fill(Intersect(clip, RECT{line.left, baseline + m.underlineOffset, line.right,
                                                  baseline + m.underlineOffset + m.lineThickness}),
                             dc.textColor);
        if (m.strikeout)
            TheScreen().Fill(Intersect(clip, RECT{line.left, baseline - m.strikeoutOffset, line.right,
                                                  baseline - m.strikeoutOffset + m.lineThickness}),
                             dc.textColor);
    }
}

// A negative count means the text ends at its terminating zero; otherwise exactly count units are
// taken. Null text becomes an empty view whatever the count.
std::u16string_view TextOf(LPCWSTR text, int count) {
    if (text == nullptr)
        return {};
    if (count < 0)
        return std::u16string_view(text);
    return std::u16string_view(text, static_cast<size_t>(count));
}

} // namespace

namespace {

// The text is a view into the caller's string, so a line must not be kept after the drawing call
// returns.
struct Line {
    std::u16string_view text;
    int width = 0;
};

// Breaks one paragraph at spaces so that each line fits the width; a word wider than the width stays whole.
void Wrap(FontFace& face, std::u16string_view paragraph, int maxWidth, std::vector<Line>& lines) {
    size_t start = 0;
    // The body runs at least once, so an empty paragraph still yields one empty line and keeps its
    // height.
    do {
        size_t end = std::u16string_view::npos;
        // Tries one more word at a time, measuring from the line's start. At 10 pixels a character
        // and a width of 55, "aa bb cc" accepts "aa" (20) and "aa bb" (50), rejects the full 80,
        // and so breaks into "aa bb" and "cc".
        for (size_t pos = start;;) {
            size_t space = paragraph.find(u' ', pos);
            size_t wordEnd = space == std::u16string_view::npos ? paragraph.size() : space;
            bool fits = RunWidth(face, paragraph.substr(start, wordEnd - start)) <= maxWidth;
            // The first candidate is accepted even when it is too wide. Without that, end would
            // stay npos and an overlong word could never be placed.
            if (fits || end == std::u16string_view::npos)
                end = wordEnd;
            if (!fits || space == std::u16string_view::npos)
                break;
            pos = space + 1;
        }
        std::u16string_view text = paragraph.substr(start, end - start);
        lines.push_back(Line{text, RunWidth(face, text)});
        start = end;
        // The spaces at a break belong to neither line. Skipping them also guarantees progress
        // when the accepted part was empty because the line began with a space.
        while (start < paragraph.size() && paragraph[start] == u' ')
            ++start;
    } while (start < paragraph.size());
}

// Gives at least one line, even for empty text. A single-line layout leaves line breaks inside the
// text and ignores word breaking.
std::vector<Line> LayOut(FontFace& face, std::u16string_view text, UINT format, int maxWidth) {
    std::vector<Line> lines;
    if ((format & DT_SINGLELINE) != 0) {
        lines.push_back(Line{text, RunWidth(face, text)});
        return lines;
    }
    size_t start = 0;
    for (;;) {
        size_t end = text.find_first_of(u"\r\n", start);
        std::u16string_view paragraph =
            text.substr(start, end == std::u16string_view::npos ? text.size() - start : end - start);
        if ((format & DT_WORDBREAK) != 0)
            Wrap(face, paragraph, maxWidth, lines);
        else
            lines.push_back(Line{paragraph, RunWidth(face, paragraph)});
        if (end == std::u16string_view::npos)
            break;
        // A CR LF pair counts as one break, a lone CR or LF as one each, so "a\r\nb" resumes at
        // index 3. A break at the very end leaves a last, empty line.
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

// Centring takes precedence over right alignment. A line wider than the rectangle gets a left edge
// outside it: width 140 in columns 0 to 100 starts at -20 when centred.
int LineLeft(const RECT& rect, int width, UINT format) {
    if ((format & DT_CENTER) != 0)
        return rect.left + (rect.right - rect.left - width) / 2;
    if ((format & DT_RIGHT) != 0)
        return rect.right - width;
    return rect.left;
}

int FirstLineTop(const RECT& rect, int height, UINT format) {
    // As on the platform, vertical placement applies to a single line only.
    if ((format & DT_SINGLELINE) == 0)
        return rect.top;
    if ((format & DT_VCENTER) != 0)
        return rect.top + (rect.bottom - rect.top - height) / 2;
    if ((format & DT_BOTTOM) != 0)
        return rect.bottom - height;
    return rect.top;
}

} // namespace

// Lays the text out first, then either measures or draws, so both use the same line breaks. The
// result is the height of all the lines, or 0 without a context, face or rectangle.
int WINAPI DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    DeviceContext* context = FindDeviceContext(dc);
    FontFace* face = context != nullptr ? FaceOf(context->font) : nullptr;
    if (face == nullptr || rect == nullptr)
        return 0;
    std::vector<Line> lines = LayOut(*face, TextOf(text, count), format, rect->right - rect->left);
    int lineHeight = face->Height();
    int height = lineHeight * static_cast<int>(lines.size());
    // Measuring draws nothing and keeps the left and top edges. With word breaking the incoming
    // width decides the breaks, so the caller must set it first; an overlong word can make the
    // resulting width larger.
    if ((format & DT_CALCRECT) != 0) {
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, line.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    const RECT* limit = (format & DT_NOCLIP) != 0 ? nullptr : rect;
    int y = FirstLineTop(*rect, lineHeight, format);
    for (const Line& line : lines) {
        DrawRun(*context, *face, LineLeft(*rect, line.width, format), y, line.text, limit);
        y += lineHeight;
    }
    return height;
}

BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                        const int* dx) {
    DeviceContext* context = FindDeviceContext(dc);
    FontFace* face = context != nullptr ? FaceOf(context->font) : nullptr;
    if (face == nullptr)
        return FALSE;
    // This fill covers the caller's rectangle whatever the background mode is. DrawRun may then
    // fill the text's own cell as well when the mode is OPAQUE.
    if ((options & ETO_OPAQUE) != 0 && rect != nullptr)
        FillArea(*context, *rect, context->bkColor);
    // Clipping asked for without a rectangle leaves the limit null, so just the context's clip
    // applies.
    const RECT* limit = (options & ETO_CLIPPED) != 0 ? rect : nullptr;
    std::u16string_view run = text != nullptr ? std::u16string_view(text, count) : std::u16string_view();
    DrawRun(*context, *face, x, y, run, limit, dx);
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size) {
    DeviceContext* context = FindDeviceContext(dc);
    FontFace* face = context != nullptr ? FaceOf(context->font) : nullptr;
    // A negative count is refused here, although TextOf would accept it. Null text with a count of
    // 0 is valid and measures width 0 with the font's full height.
    if (face == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0))
        return FALSE;
    *size = SIZE{RunWidth(*face, TextOf(text, count)), face->Height()};
    return TRUE;
}

BOOL WINAPI GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
    DeviceContext* context = FindDeviceContext(dc);
    FontFace* face = context != nullptr ? FaceOf(context->font) : nullptr;
    if (face == nullptr || metrics == nullptr)
        return FALSE;
    // The structure is cleared before it is filled, so members not assigned below read as zero.
    const FontMetrics& m = face->Metrics();
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = face->Height();
    metrics->tmAscent = m.ascent;
    metrics->tmDescent = m.descent;
    metrics->tmInternalLeading = m.internalLeading;
    metrics->tmAveCharWidth = m.aveCharWidth;
    metrics->tmMaxCharWidth = m.maxCharWidth;
    metrics->tmWeight = m.weight;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFFFC;
    metrics->tmDefaultChar = u'?';
    metrics->tmBreakChar = u' ';
    metrics->tmItalic = m.italic ? 1 : 0;
    metrics->tmUnderlined = m.underline ? 1 : 0;
    metrics->tmStruckOut = m.strikeout ? 1 : 0;
    metrics->tmCharSet = DEFAULT_CHARSET;
    return TRUE;
}
