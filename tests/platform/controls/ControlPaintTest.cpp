// What the controls paint: which WM_CTLCOLOR* each kind asks its parent, that the answer's colour is what
// the screen shows (or the platform's system colour when the parent answers nothing), and the text in the
// colour the parent's handler chose.
#include "tests/platform/controls/ControlFixture.h"

namespace {

// One row describes a control, the question it should put to its parent and one pixel to look at.
// Both table tests use the same rows and differ just in the colour they expect.
struct PaintCase {
    const char* name;
    LPCWSTR className;
    DWORD style;
    RECT rect;
    UINT asks; // 0: asks nothing
    // Counted from the control's own top left corner. It has to hit plain background: for a check
    // box or a radio button, x = 60 is to the right of the mark.
    POINT sample;
    int fallback; // the system colour without a brush from the parent
};

// The question does not always follow the class name. Check boxes, radio buttons and group boxes
// ask as statics, and so does a read-only edit, which also falls back to the button face instead
// of the window colour. Progress bars and up-downs ask nothing, so they show the same colour in
// both tests.
const PaintCase Cases[] = {
    {"push button", u"BUTTON", BS_PUSHBUTTON, {20, 20, 100, 60}, WM_CTLCOLORBTN, {40, 20}, COLOR_BTNFACE},
    {"default push button",
     u"BUTTON",
     BS_DEFPUSHBUTTON,
     {20, 20, 100, 60},
     WM_CTLCOLORBTN,
     {40, 20},
     COLOR_BTNFACE},
    {"check box", u"BUTTON", BS_AUTOCHECKBOX, {20, 20, 100, 60}, WM_CTLCOLORSTATIC, {60, 20}, COLOR_BTNFACE},
    {"radio button",
     u"BUTTON",
     BS_AUTORADIOBUTTON,
     {20, 20, 100, 60},
     WM_CTLCOLORSTATIC,
     {60, 20},
     COLOR_BTNFACE},
    {"group box", u"BUTTON", BS_GROUPBOX, {20, 20, 100, 60}, WM_CTLCOLORSTATIC, {40, 2}, COLOR_BTNFACE},
    {"static", u"STATIC", SS_LEFT, {20, 20, 100, 60}, WM_CTLCOLORSTATIC, {40, 20}, COLOR_BTNFACE},
    {"edit", u"EDIT", ES_AUTOHSCROLL, {20, 20, 100, 60}, WM_CTLCOLOREDIT, {60, 20}, COLOR_WINDOW},
    {"read-only edit",
     u"EDIT",
     ES_MULTILINE | ES_READONLY,
     {20, 20, 100, 60},
     WM_CTLCOLORSTATIC,
     {60, 20},
     COLOR_BTNFACE},
    {"list box", u"LISTBOX", LBS_NOTIFY, {20, 20, 100, 60}, WM_CTLCOLORLISTBOX, {40, 20}, COLOR_WINDOW},
    {"scroll bar", u"SCROLLBAR", SBS_HORZ, {20, 20, 100, 36}, WM_CTLCOLORSCROLLBAR, {40, 8}, COLOR_SCROLLBAR},
    {"progress bar", PROGRESS_CLASSW, 0, {20, 20, 100, 36}, 0, {40, 8}, COLOR_BTNFACE},
    {"up-down", UPDOWN_CLASSW, 0, {20, 20, 40, 60}, 0, {4, 10}, COLOR_BTNFACE},
};

class ControlPaintTest : public ControlTest {
protected:
    // Creates the control, forces one repaint, then checks who was asked and what reached the
    // screen.
    void Check(const PaintCase& c, COLORREF expected) {
        SCOPED_TRACE(c.name);
        HWND control = Make(c.className, c.style, u"", c.rect);
        // Drops what creating the control has already sent, so the log holds just the questions of
        // the repaint forced below.
        Log().clear();
        InvalidateRect(control, nullptr, TRUE);
        PlatformTesting::PumpPending();
        int asked = 0;
        for (const Notice& notice : Log()) {
            // The WM_CTLCOLOR messages carry the asking control in lParam; notices about other
            // windows do not count.
            if (notice.lParam != reinterpret_cast<LPARAM>(control))
                continue;
            ++asked;
            EXPECT_EQ(notice.message, c.asks);
        }
        // Whether it asked matters, not how often, since a control may ask more than once while
        // painting. A row with `asks` 0 fails on any notice from its control.
        EXPECT_EQ(asked > 0, c.asks != 0);
        COLORREF shown = PixelAt(control, c.sample.x, c.sample.y);
        EXPECT_EQ(shown, expected) << ColorText(shown) << " instead of " << ColorText(expected);
        // The rows share one place on the parent, so a control left standing could cover the next.
        DestroyWindow(control);
    }
};

TEST_F(ControlPaintTest, EachKindAsksItsParentAndShowsTheBrush) {
    for (const PaintCase& c : Cases)
        Check(c, c.asks ? ParentBrushColor : GetSysColor(c.fallback));
}

TEST_F(ControlPaintTest, WithoutABrushFromTheParentTheSystemColourShows) {
    // Has to be cleared before Check creates the controls, because the parent answers during their
    // painting.
    Brush() = nullptr;
    for (const PaintCase& c : Cases)
        Check(c, GetSysColor(c.fallback));
}

// The button is 80 by 40, so (0, 0) and (79, 39) are its outermost corners. Light above and dark
// below looks raised; swapped, it looks pressed in.
TEST_F(ControlPaintTest, APushedButtonSwapsItsEdges) {
    HWND button = Make(u"BUTTON", BS_PUSHBUTTON, u"", RECT{20, 20, 100, 60});
    PlatformTesting::PumpPending();
    EXPECT_EQ(PixelAt(button, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(PixelAt(button, 79, 39), GetSysColor(COLOR_3DDKSHADOW));
    // Changes the pushed look alone, with no pointer involved, so the button stays down while the
    // pixels are read.
    SendMessageW(button, BM_SETSTATE, TRUE, 0);
    PlatformTesting::PumpPending();
    EXPECT_EQ(PixelAt(button, 0, 0), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(PixelAt(button, 79, 39), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Only the edges change: the face keeps the parent's brush while pushed.
    EXPECT_EQ(PixelAt(button, 40, 20), ParentBrushColor);
}

TEST_F(ControlPaintTest, TextTakesTheColourTheParentSet) {
    TextColor() = RGB(220, 0, 0);
    const struct {
        LPCWSTR className;
        DWORD style;
    } kinds[] = {{u"STATIC", SS_CENTER}, {u"BUTTON", BS_PUSHBUTTON}, {u"EDIT", ES_AUTOHSCROLL}};
    for (const auto& kind : kinds) {
        HWND control = Make(kind.className, kind.style, u"MMWW", RECT{20, 20, 120, 60});
        PlatformTesting::PumpPending();
        int inTextColour = 0;
        int other = 0;
        // Goes through all 100 by 40 pixels and sorts them into three groups: the exact text
        // colour, the exact brush colour, and `other`, which takes in edges and blended pixels.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x) {
                COLORREF pixel = PixelAt(control, x, y);
                inTextColour += pixel == TextColor();
                other += pixel != TextColor() && pixel != ParentBrushColor;
            }
        EXPECT_GT(inTextColour, 0) << "style " << kind.style;
        // What remains of the 4000 pixels after both counts is pure brush colour and has to be
        // more than 2000. This catches a control that fills its background with the text colour.
        EXPECT_GT(40 * 100 - inTextColour - other, 40 * 100 / 2) << "the background stays the brush's";
        DestroyWindow(control);
    }
}

} // namespace
