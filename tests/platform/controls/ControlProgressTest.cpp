// The progress bar: its range, the position kept inside it, stepping, its colours and the filled part.
#include "tests/platform/controls/ControlFixture.h"

namespace {

LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(window, message, wParam, lParam);
}

// Colours and positions are read from the client area inside the frame, so pixel 0 is the first
// pixel of the bar itself.
class ProgressTest : public ControlTest {
protected:
    // 102 x 12 with a one-pixel frame: the bar itself is 100 x 10.
    HWND Bar(DWORD style, RECT r = RECT{10, 10, 112, 22}) { return Make(PROGRESS_CLASSW, style, nullptr, r); }
};

TEST_F(ProgressTest, ThePositionStaysInsideTheRange) {
    HWND bar = Bar(PBS_SMOOTH);
    // The flag picks which end is returned: TRUE the low one, FALSE the high one. A new bar runs
    // from 0 to 100.
    EXPECT_EQ(Send(bar, PBM_GETRANGE, TRUE), 0);
    EXPECT_EQ(Send(bar, PBM_GETRANGE, FALSE), 100);
    // The rows act on one bar in order. `result` is the previous value of whatever the message
    // sets: the old position, the old step of 10 for PBM_SETSTEP, or the old range with its low
    // end in the low word. `position` is read afterwards. Setting and moving stop at the ends, but
    // stepping wraps: 55 + 45 reaches 100 exactly and stays, while the next step gives 145 and
    // starts over at 45. A new range pulls the position in, so 45 becomes 20 in 10 to 20.
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
        LRESULT position;
    } steps[] = {
        {"set 50", PBM_SETPOS, 50, 0, 0, 50},
        {"set past the end", PBM_SETPOS, 150, 0, 50, 100},
        {"set below the start", PBM_SETPOS, static_cast<WPARAM>(-5), 0, 100, 0},
        {"move by 30", PBM_DELTAPOS, 30, 0, 0, 30},
        {"move back past the start", PBM_DELTAPOS, static_cast<WPARAM>(-40), 0, 30, 0},
        {"step of 10", PBM_STEPIT, 0, 0, 0, 10},
        {"set the step to 45", PBM_SETSTEP, 45, 0, 10, 10},
        {"step", PBM_STEPIT, 0, 0, 10, 55},
        {"step", PBM_STEPIT, 0, 0, 55, 100},
        {"a step past the end starts over", PBM_STEPIT, 0, 0, 100, 45},
        {"a 16-bit range gives the old one", PBM_SETRANGE, 0, MAKELPARAM(10, 20), MAKELONG(0, 100), 20},
        {"a 32-bit range", PBM_SETRANGE32, 0, 1000, MAKELONG(10, 20), 20},
        {"set inside the new range", PBM_SETPOS, 700, 0, 20, 700},
        {"a narrower range pulls the position in", PBM_SETRANGE32, 0, 100, MAKELONG(0, 1000), 100},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(Send(bar, step.message, step.wParam, step.lParam), step.result);
        EXPECT_EQ(Send(bar, PBM_GETPOS), step.position);
    }
    // With a structure passed along, both ends are filled in by one message, whichever end the
    // flag asks for.
    PBRANGE range{};
    Send(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(range.iLow, 0);
    EXPECT_EQ(range.iHigh, 100);
}

TEST_F(ProgressTest, ColoursReturnThePreviousOne) {
    HWND bar = Bar(PBS_SMOOTH);
    // The message result is wider than a colour, so it is cut to COLORREF before comparing.
    // CLR_DEFAULT means that no colour had been set.
    EXPECT_EQ(static_cast<COLORREF>(Send(bar, CCM_SETBKCOLOR, 0, RGB(1, 2, 3))), CLR_DEFAULT);
    // Setting 0 is setting black, not a return to the default.
    EXPECT_EQ(static_cast<COLORREF>(Send(bar, CCM_SETBKCOLOR, 0, 0)), RGB(1, 2, 3));
    EXPECT_EQ(static_cast<COLORREF>(Send(bar, PBM_SETBARCOLOR, 0, RGB(4, 5, 6))), CLR_DEFAULT);
    EXPECT_EQ(static_cast<COLORREF>(Send(bar, PBM_SETBARCOLOR, 0, RGB(7, 8, 9))), RGB(4, 5, 6));
}

TEST_F(ProgressTest, HalfOfTheRangeFillsHalfTheBar) {
    const COLORREF back = RGB(0, 0, 0);
    const COLORREF fill = RGB(250, 120, 0);
    const struct {
        const char* name;
        DWORD style;
        RECT rect;
        // The points lie at both ends, in the middle and right at the border: with 50 of 100
        // pixels filled, 49 is the last filled one and 50 the first empty one. A vertical bar
        // fills from the bottom, so there rows 99 to 50 are filled and 49 to 0 are empty.
        POINT filled[3];
        POINT empty[3];
    } cases[] = {
        // The static edge takes a pixel on each side: fifty of the hundred pixels of the client are filled.
        {"horizontal",
         PBS_SMOOTH,
         {10, 10, 112, 22},
         {{0, 5}, {25, 5}, {49, 5}},
         {{50, 5}, {75, 5}, {99, 5}}},
        {"vertical",
         PBS_SMOOTH | PBS_VERTICAL,
         {10, 10, 22, 112},
         {{5, 99}, {5, 75}, {5, 50}},
         {{5, 49}, {5, 25}, {5, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND bar = Bar(c.style, c.rect);
        // One unit of the range is one pixel of the bar, which makes the expected border exact.
        Send(bar, PBM_SETRANGE32, 0, 100);
        Send(bar, CCM_SETBKCOLOR, 0, static_cast<LPARAM>(back));
        Send(bar, PBM_SETBARCOLOR, 0, static_cast<LPARAM>(fill));
        Send(bar, PBM_SETPOS, 50);
        PlatformTesting::PumpPending();
        for (POINT p : c.filled)
            EXPECT_EQ(PixelAt(bar, p.x, p.y), fill) << p.x << "," << p.y;
        for (POINT p : c.empty)
            EXPECT_EQ(PixelAt(bar, p.x, p.y), back) << p.x << "," << p.y;
        // The next bar starts at the same corner and would overlap this one.
        DestroyWindow(bar);
    }
}

// Without PBS_SMOOTH the bar is drawn in blocks. The test does not fix their width; it bounds the
// result instead.
TEST_F(ProgressTest, ABlockBarFillsNoFurtherThanItsPosition) {
    HWND bar = Bar(0);
    Send(bar, PBM_SETBARCOLOR, 0, RGB(0, 0, 255));
    Send(bar, PBM_SETPOS, 50);
    PlatformTesting::PumpPending();
    int filled = 0;
    int furthest = 0;
    // Walks one row through the middle of the bar, counting the filled pixels and remembering the
    // last of them.
    for (int x = 0; x < 100; ++x)
        if (PixelAt(bar, x, 5) == RGB(0, 0, 255)) {
            ++filled;
            furthest = x;
        }
    // Position 50 allows pixels 0 to 49. A block that would cross that border must not be drawn
    // past it. Together with the two counts below, between 36 and 49 of those pixels are filled.
    EXPECT_LT(furthest, 50);
    EXPECT_GT(filled, 35) << "blocks with narrow gaps";
    EXPECT_LT(filled, 50) << "the gaps between the blocks show";
    EXPECT_EQ(PixelAt(bar, 75, 5), GetSysColor(COLOR_BTNFACE)) << "the default background";
}

} // namespace
