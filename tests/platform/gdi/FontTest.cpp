/*
 * Checks fonts from both ends: the metrics and the face file that a description leads to, and the
 * pixels that text leaves on the screen. Describe and MakeFont build the descriptions, and the
 * fixture keeps a white window at the screen's origin whose device context the tests draw into.
 * InkBounds and InkOf read the result back from the screen, and Lean compares two such readings to
 * tell slanted text from upright. The tests of face lookup call MakeFontFace directly, because a
 * font handle does not tell which file it uses.
 */
#include "platform/gdi/Font.h"
#include "tests/support/WindowHarness.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

LOGFONTW Describe(const char16_t* face, LONG height, LONG width = 0, LONG weight = FW_NORMAL) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = weight;
    // The copy stops one short of the array, and the description starts zeroed, so the name stays
    // terminated even when a longer one is cut.
    for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i)
        font.lfFaceName[i] = face[i];
    return font;
}

HFONT MakeFont(const char16_t* face, LONG height, LONG width = 0, LONG weight = FW_NORMAL) {
    LOGFONTW font = Describe(face, height, width, weight);
    return CreateFontIndirectW(&font);
}

// The box around every pixel of the rectangle (screen coordinates) that differs from the background.
RECT InkBounds(const RECT& area, COLORREF background) {
    // The box starts inside out, so the first differing pixel sets all four sides. When nothing
    // differs, left stays greater than right, which a caller can test.
    RECT ink{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (PlatformTesting::ScreenPixel(x, y) != background) {
                // Right and bottom lie one past the last pixel, as in other rectangles: a single
                // pixel at (5, 7) gives 5, 7, 6, 8.
                ink = RECT{std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                           std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1)};
            }
    return ink;
}

// What a run of text left on the white screen.
struct Ink {
    int dark = 0; // pixels that are not white
    RECT bounds{};
    int fullRow = -1;              // the first row with one dark run (nearly) across the bounds, or -1
    // InkOf measures from screen row 0, so the index here is also the screen's y. Lean depends on
    // that when it uses the bounds as indexes.
    std::vector<double> rowMiddle; // the mean x of each row's dark pixels (-1 for none), from the top
};

// How much further right the upper third of the styled run lies than the lower third, each measured
// against the plain run's same rows, in pixels.
double Lean(const Ink& plain, const Ink& styled) {
    // Averages how far the styled row middles lie to the right of the plain ones. Rows where
    // either run has no ink are skipped, and a range without common rows gives 0.
    auto shift = [&](size_t from, size_t to) {
        double sum = 0;
        int rows = 0;
        for (size_t y = from; y < to; ++y)
            if (plain.rowMiddle[y] >= 0 && styled.rowMiddle[y] >= 0) {
                sum += styled.rowMiddle[y] - plain.rowMiddle[y];
                ++rows;
            }
        return rows > 0 ? sum / rows : 0.0;
    };
    // The plain run must hold ink, or its bounds are inside out and the unsigned subtraction below
    // wraps.
    size_t top = static_cast<size_t>(plain.bounds.top), bottom = static_cast<size_t>(plain.bounds.bottom);
    size_t third = (bottom - top) / 3;
    // A shift common to all rows cancels out, so only a slant remains. With bounds from 13 to 28 a
    // third is 5 rows, and the mean shift of rows 23 to 27 is taken from that of rows 13 to 17.
    return shift(top, top + third) - shift(bottom - third, bottom);
}

class FontTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        RegisterLoggedClass(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), 0, u"WhiteWindow");
        // At the screen's origin and without a caption, so that drawing coordinates and the
        // coordinates given to ScreenPixel are the same.
        window = CreateWindowExW(0, u"WhiteWindow", u"", WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        // Lets the window finish its own painting first; a background erased later would wipe out
        // what a test draws.
        PlatformTesting::PumpPending();
        dc = GetDC(window);
    }
    void TearDown() override { ReleaseDC(window, dc); }
    // Leaves the font selected in the shared device context, so a test that draws afterwards must
    // select its own.
    TEXTMETRICW MetricsOf(const LOGFONTW& font) {
        SelectObject(dc, CreateFontIndirectW(&font));
        TEXTMETRICW metrics{};
        EXPECT_TRUE(GetTextMetricsW(dc, &metrics));
        return metrics;
    }
    // "СТОК" (no descenders; capitals keep their shapes in an italic face) drawn in the font at 10, 10,
    // measured in the 150 x 60 pixels around it.
    Ink InkOf(const LOGFONTW& font) {
        RECT clear{0, 0, 300, 300};
        // Wipes the run drawn before, since tests measure several fonts at the same place in the
        // same window.
        FillRect(dc, &clear, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SelectObject(dc, CreateFontIndirectW(&font));
        // Only the strokes are drawn, so no filled character cell can be taken for ink.
        SetBkMode(dc, TRANSPARENT);
        ExtTextOutW(dc, 10, 10, 0, nullptr, u"СТОК", 4, nullptr);
        const RECT area{0, 0, 150, 60};
        Ink ink;
        ink.bounds = InkBounds(area, RGB(255, 255, 255));
        for (int y = area.top; y < area.bottom; ++y) {
            int dark = 0, run = 0, longestRun = 0;
            double sum = 0;
            for (int x = area.left; x < area.right; ++x) {
                bool inked = PlatformTesting::ScreenPixel(x, y) != RGB(255, 255, 255);
                dark += inked ? 1 : 0;
                sum += inked ? x : 0;
                // A white pixel ends the run. The gaps between letters therefore keep ordinary
                // text from forming a long one, while an underline or strikeout crosses them.
                run = inked ? run + 1 : 0;
                longestRun = std::max(longestRun, run);
            }
            ink.dark += dark;
            ink.rowMiddle.push_back(dark > 0 ? sum / dark : -1);
            // Nine tenths of the width is enough, so a line a little shorter than the bounds still
            // counts: bounds 60 wide need a run of 54. Only the topmost such row is kept.
            if (ink.fullRow < 0 && longestRun >= (ink.bounds.right - ink.bounds.left) * 9 / 10)
                ink.fullRow = y;
        }
        return ink;
    }
    HWND window = nullptr;
    HDC dc = nullptr;
};

} // namespace

TEST_F(FontTest, TheMadeFaceHasTheCellHeightAndAverageWidthAsked) {
    struct Case {
        const char16_t* face;
        LONG height;
        LONG width;
    };
    for (Case c :
         {Case{u"Times New Roman", 14, 0}, Case{u"Times New Roman", 14, 5}, Case{u"MS Sans Serif", 16, 6},
          Case{u"Arial", 18, 7}, Case{u"Courier New", 20, 12}, Case{u"Courier", 12, 0}, Case{u"", 24, 0}}) {
        // A positive height asks for the whole cell, ascent and descent together, so tmHeight must
        // equal it exactly.
        TEXTMETRICW m = MetricsOf(Describe(c.face, c.height, c.width));
        std::string name = testing::PrintToString(std::u16string(c.face));
        EXPECT_EQ(m.tmHeight, c.height) << name << " " << c.height;
        EXPECT_EQ(m.tmAscent + m.tmDescent, m.tmHeight);
        if (c.width > 0) {
            EXPECT_EQ(m.tmAveCharWidth, c.width) << name << " " << c.width;
        } else {
            // A width of 0 leaves the choice to the face, so only a plausible range is checked:
            // for a height of 24, more than 6 and less than 24.
            EXPECT_GT(m.tmAveCharWidth, c.height / 4) << name;
            EXPECT_LT(m.tmAveCharWidth, c.height) << name;
        }
    }
}

TEST_F(FontTest, ANegativeHeightIsTheCharacterHeightWithoutTheInternalLeading) {
    // A negative height asks for the character height alone. The cell is then taller than 20 by
    // the internal leading, which is why the leading must be above zero for this test to tell the
    // two meanings apart.
    TEXTMETRICW m = MetricsOf(Describe(u"Arial", -20));
    EXPECT_EQ(m.tmHeight - m.tmInternalLeading, 20);
    EXPECT_GT(m.tmInternalLeading, 0);
}

TEST_F(FontTest, AGivenWidthScalesTheRunOfText) {
    SIZE narrow{};
    SIZE wide{};
    SelectObject(dc, MakeFont(u"Arial", 16, 5));
    GetTextExtentPoint32W(dc, u"Hello, world", 12, &narrow);
    LOGFONTW wider = Describe(u"Arial", 16, 10);
    SelectObject(dc, CreateFontIndirectW(&wider));
    GetTextExtentPoint32W(dc, u"Hello, world", 12, &wide);
    EXPECT_EQ(narrow.cy, 16);
    // Doubling the average width should double the run; a ratio from 1.75 to 2.25 passes.
    EXPECT_NEAR(static_cast<double>(wide.cx) / narrow.cx, 2.0, 0.25);
}

TEST_F(FontTest, ThePlatformNamesFindMetricCompatibleFacesThatHoldCyrillic) {
    struct Case {
        const char16_t* face;
        const char* file; // the Liberation face expected, or the DejaVu one where Liberation is missing
        const char* fallback;
    };
    for (Case c : {Case{u"Courier New", "LiberationMono", "DejaVuSansMono"},
                   Case{u"Times New Roman", "LiberationSerif", "DejaVuSerif"},
                   Case{u"MS Sans Serif", "LiberationSans", "DejaVuSans"},
                   Case{u"Arial", "LiberationSans", "DejaVuSans"}}) {
        std::shared_ptr<FontFace> face = MakeFontFace(Describe(c.face, 16));
        ASSERT_NE(face, nullptr);
        // The names are looked for anywhere in the path, so neither the folder nor a style suffix
        // matters.
        bool expected =
            face->file.find(c.file) != std::string::npos || face->file.find(c.fallback) != std::string::npos;
        EXPECT_TRUE(expected) << face->file;
        EXPECT_GT(face->GlyphFor(U'Ж').coverage.size(), 0u) << face->file << " draws Cyrillic";
    }
    SIZE thin{};
    SIZE broad{};
    SelectObject(dc, MakeFont(u"Courier New", 16));
    // Four of the narrowest and four of the widest letters take equal room only when each
    // character has the same advance.
    GetTextExtentPoint32W(dc, u"iiii", 4, &thin);
    GetTextExtentPoint32W(dc, u"WWWW", 4, &broad);
    EXPECT_EQ(thin.cx, broad.cx) << "a monospace face";
}

// The layer reads only where the fonts and their caches are, not the system's rules; the faces it finds
// for the names the scheme uses must be the ones the system's whole configuration gives for them.
TEST_F(FontTest, TheLayersOwnConfigurationFindsTheFacesTheSystemsWouldFind) {
    // The configuration returned belongs to the test, which destroys it at the end.
    FcConfig* system = FcInitLoadConfigAndFonts();
    ASSERT_NE(system, nullptr);
    struct Case {
        const char16_t* face;
        const char* family;
        bool bold;
    };
    for (Case c :
         {Case{u"Courier New", "Liberation Mono", true}, Case{u"Times New Roman", "Liberation Serif", false},
          Case{u"Arial", "Liberation Sans", false}, Case{u"Arial", "Liberation Sans", true}}) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(c.family));
        FcPatternAddInteger(pattern, FC_WEIGHT, c.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        // The configuration's rules and then the defaults must be applied to the pattern before
        // FcFontMatch, which expects a completed pattern.
        FcConfigSubstitute(system, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(system, pattern, &result);
        FcChar8* file = nullptr;
        ASSERT_NE(match, nullptr);
        // The string returned belongs to the matched pattern and is not copied, so the pattern may
        // only be destroyed after the comparison below.
        ASSERT_EQ(FcPatternGetString(match, FC_FILE, 0, &file), FcResultMatch);
        LOGFONTW font = Describe(c.face, 16);
        font.lfWeight = c.bold ? FW_BOLD : FW_NORMAL;
        std::shared_ptr<FontFace> face = MakeFontFace(font);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->file, reinterpret_cast<const char*>(file)) << c.family;
        FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(system);
}

// A face the machine does not have is drawn in a substitute, and standard error says which, once.
TEST_F(FontTest, AMissingFaceFallsBackToASubstituteAndSaysSoOnce) {
    testing::internal::CaptureStderr();
    std::shared_ptr<FontFace> face = MakeFontFace(Describe(u"No Such Face Here", 16));
    // The same name in another size: the message is kept once for the name and not once for each
    // size.
    std::shared_ptr<FontFace> again = MakeFontFace(Describe(u"No Such Face Here", 12));
    std::string written = testing::internal::GetCapturedStderr();
    ASSERT_NE(face, nullptr);
    ASSERT_NE(again, nullptr);
    const std::string start =
        "startshell: no font face for \"No Such Face Here\" (tried no such face here); using ";
    EXPECT_EQ(written.substr(0, start.size()), start) << written;
    // The min keeps substr from throwing when less was written than the expected start.
    std::string family = written.substr(std::min(written.size(), start.size()));
    // The whole remainder is compared, so a second message after the first would fail here too.
    EXPECT_TRUE(family == "Liberation Sans instead\n" || family == "DejaVu Sans instead\n") << written;
}

TEST_F(FontTest, BoldItalicUnderlineAndStrikeoutChangeWhatIsDrawn) {
    LOGFONTW regular = Describe(u"Arial", 20);
    const Ink plain = InkOf(regular);
    // Lean and the bounds used below need a plain run with ink, so the test stops here without
    // one.
    ASSERT_GT(plain.dark, 30);
    ASSERT_EQ(plain.fullRow, -1) << "the letters leave gaps in every row";
    // With the letters between rows 13 and 27 the middle is 20 and the quarter 3, so a strikeout
    // has to start between rows 17 and 23.
    const LONG middle = (plain.bounds.top + plain.bounds.bottom) / 2;
    const LONG quarter = (plain.bounds.bottom - plain.bounds.top) / 4;
    struct Case {
        const char* what;
        // Plain function pointers suffice because the lambdas capture nothing; what a check needs
        // comes in as arguments.
        void (*style)(LOGFONTW&);
        bool (*drawn)(const Ink& plain, const Ink& styled, LONG middle, LONG quarter);
    };
    const Case cases[] = {
        {"bold: thicker strokes, still upright", [](LOGFONTW& f) { f.lfWeight = FW_BOLD; },
         [](const Ink& p, const Ink& s, LONG, LONG) {
             // More than a tenth more ink is asked, over 220 dark pixels for 200 plain ones. The
             // bound on the lean tells bold from italic, which must exceed 0.75.
             return s.dark > p.dark * 11 / 10 && std::abs(Lean(p, s)) < 0.5;
         }},
        {"italic: the tops of the letters lean right", [](LOGFONTW& f) { f.lfItalic = 1; },
         [](const Ink& p, const Ink& s, LONG, LONG) { return Lean(p, s) > 0.75; }},
        {"underline: a line below the letters", [](LOGFONTW& f) { f.lfUnderline = 1; },
         [](const Ink& p, const Ink& s, LONG, LONG) { return s.fullRow >= p.bounds.bottom; }},
        {"strikeout: a line through the middle of the letters", [](LOGFONTW& f) { f.lfStrikeOut = 1; },
         [](const Ink& p, const Ink& s, LONG m, LONG q) {
             // The unchanged bottom shows that no line was added below the letters.
             return s.fullRow >= m - q && s.fullRow <= m + q && s.bounds.bottom == p.bounds.bottom;
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from the regular font, so styles do not add up from one to the next.
        LOGFONTW font = regular;
        c.style(font);
        Ink styled = InkOf(font);
        EXPECT_TRUE(c.drawn(plain, styled, middle, quarter))
            << c.what << ": " << styled.dark << " dark pixels (plain " << plain.dark << "), full row "
            << styled.fullRow << ", ink " << styled.bounds.top << ".." << styled.bounds.bottom << " (plain "
            << plain.bounds.top << ".." << plain.bounds.bottom << "), lean " << Lean(plain, styled);
    }
    LOGFONTW bold = Describe(u"Arial", 20, 0, FW_BOLD);
    EXPECT_EQ(MetricsOf(bold).tmWeight, FW_BOLD);
}

TEST_F(FontTest, DrawTextCentresASingleLineInTheRectangle) {
    SelectObject(dc, MakeFont(u"Arial", 16));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT box{40, 40, 240, 120};
    DrawTextW(dc, u"Настройки", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT ink = InkBounds(RECT{0, 0, 300, 300}, RGB(255, 255, 255));
    ASSERT_LT(ink.left, ink.right) << "text was drawn";
    // The box runs from 40 to 240 across and from 40 to 120 down, so its centre is (140, 80). The
    // vertical tolerance is wider because the line's cell is centred, and the ink does not fill
    // the cell evenly.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 140, 2.0);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 80, 4.0);
    SIZE extent{};
    GetTextExtentPoint32W(dc, u"Настройки", 9, &extent);
    RECT measured{0, 0, 0, 0};
    // DT_CALCRECT draws nothing: it widens the empty rectangle to fit the text and returns the
    // height, which must agree with GetTextExtentPoint32W.
    EXPECT_EQ(DrawTextW(dc, u"Настройки", -1, &measured, DT_CALCRECT | DT_SINGLELINE), extent.cy);
    EXPECT_EQ(measured.right, extent.cx);
}

TEST_F(FontTest, DrawTextAlignsBreaksAndClips) {
    SelectObject(dc, MakeFont(u"Arial", 16));
    SetBkMode(dc, TRANSPARENT);
    RECT right{0, 0, 200, 20};
    DrawTextW(dc, u"Сброс", -1, &right, DT_RIGHT | DT_SINGLELINE);
    // Each drawing here has its own band of rows, so ink left by one is not measured with another.
    RECT ink = InkBounds(RECT{0, 0, 300, 20}, RGB(255, 255, 255));
    EXPECT_NEAR(ink.right, 200, 2);
    EXPECT_GT(ink.left, 120);
    SIZE twoWords{};
    GetTextExtentPoint32W(dc, u"three four", 10, &twoWords);
    LONG width = twoWords.cx - 1; // "one two" fits, "three four" does not
    RECT wrapped{0, 100, width, 300};
    // The lines are "one two", "three" and "four", each 16 high, which makes 48.
    EXPECT_EQ(DrawTextW(dc, u"one two three four", -1, &wrapped, DT_WORDBREAK | DT_CALCRECT), 16 * 3);
    EXPECT_LE(wrapped.right, width);
    // Without DT_WORDBREAK the rectangle's width does not break lines, so only the newline makes
    // the second one.
    EXPECT_EQ(DrawTextW(dc, u"one\ntwo", -1, &wrapped, DT_CALCRECT), 32) << "a line break starts a line";
    RECT clipped{0, 200, 30, 220};
    DrawTextW(dc, u"WWWWWWWW", -1, &clipped, DT_LEFT | DT_SINGLELINE);
    // The right side of the bounds is exclusive, so 30 still means that the last inked column is
    // 29.
    EXPECT_LE(InkBounds(RECT{0, 200, 300, 220}, RGB(255, 255, 255)).right, 30);
    RECT unclipped{0, 240, 30, 260};
    DrawTextW(dc, u"WWWWWWWW", -1, &unclipped, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    // The same text in the same narrow rectangle now runs past twice its width, which also shows
    // that the clipped run had more to draw.
    EXPECT_GT(InkBounds(RECT{0, 240, 300, 260}, RGB(255, 255, 255)).right, 60);
}
