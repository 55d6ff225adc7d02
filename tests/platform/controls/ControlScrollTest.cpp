// The scroll bar control with its scroll functions, and the up-down control: positions kept in range
// and the WM_HSCROLL / WM_VSCROLL notifications that taps send the parent.
#include "tests/platform/controls/ControlFixture.h"

#include <utility>
#include <vector>

namespace {

// (message, scroll code, position in the high word) of each scroll notice the parent heard from a control.
using Scrolls = std::vector<std::vector<int>>;

// Gathers scroll notices in the order they arrived and skips other kinds. The log is not emptied
// here, so a test that wants the notices of one tap clears it beforehand.
Scrolls ScrollsFrom(HWND control) {
    Scrolls scrolls;
    for (const Notice& notice : ControlTestLog()) {
        if (notice.message != WM_HSCROLL && notice.message != WM_VSCROLL)
            continue;
        // A scroll notice from another control is a failure, not something to filter out.
        EXPECT_EQ(notice.lParam, reinterpret_cast<LPARAM>(control));
        scrolls.push_back({static_cast<int>(notice.message), LOWORD(notice.wParam), HIWORD(notice.wParam)});
    }
    return scrolls;
}

// Fills every field, but the mask decides which of them count: with SIF_RANGE the page and
// position are ignored and keep their values in the bar. cbSize has to be right or the call is
// refused.
SCROLLINFO Info(UINT mask, int min = 0, int max = 0, UINT page = 0, int pos = 0) {
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = mask;
    info.nMin = min;
    info.nMax = max;
    info.nPage = page;
    info.nPos = pos;
    return info;
}

using ScrollBarTest = ControlTest;

TEST_F(ScrollBarTest, ThePositionStaysInsideTheRange) {
    HWND bar = Make(u"SCROLLBAR", SBS_VERT, nullptr, RECT{20, 20, 36, 140});
    // A position can go no higher than max - page + 1, so that the last page ends at the maximum:
    // 100 - 10 + 1 = 91, and 200 becomes 91.
    SCROLLINFO info = Info(SIF_ALL, 0, 100, 10, 200);
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 91) << "the last page ends at the maximum";
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 91);
    // SetScrollPos returns the position before the call, so the result of each change shows up in
    // the next one.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 5, TRUE), 91);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, -3, TRUE), 5);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
    SCROLLINFO read = Info(SIF_ALL);
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &read));
    EXPECT_EQ(read.nMin, 0);
    EXPECT_EQ(read.nMax, 100);
    EXPECT_EQ(read.nPage, 10u);
    EXPECT_EQ(read.nPos, 0);
    // The page of 10 set above still applies, since the mask names just the range: 20 - 10 + 1 =
    // 11, and the position 15 is pulled down to it.
    SCROLLINFO range = Info(SIF_RANGE, 0, 20);
    SetScrollPos(bar, SB_CTL, 15, TRUE);
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &range, FALSE), 11) << "a smaller range pulls the position in";
    SCROLLINFO wrongSize = Info(SIF_POS);
    // A structure that does not state its own size correctly is rejected.
    wrongSize.cbSize = 4;
    EXPECT_FALSE(GetScrollInfo(bar, SB_CTL, &wrongSize));
}

TEST_F(ScrollBarTest, TapsTellTheParentAndLeaveThePosition) {
    // 16 x 120: arrows of 16 pixels at both ends; with the page 10 of 101 the thumb is 8 pixels long.
    HWND bar = Make(u"SCROLLBAR", SBS_VERT, nullptr, RECT{20, 20, 36, 140});
    SCROLLINFO info = Info(SIF_ALL, 0, 100, 10, 5);
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    // The track runs from y = 16 to 104. At position 5 of 0 to 91 the thumb sits about 4 pixels
    // down its 80 free ones, so it covers roughly 20 to 28: y = 17 is just above it and 60 is
    // below.
    const struct {
        const char* name;
        POINT at;
        int code;
    } taps[] = {
        {"up arrow", {8, 8}, SB_LINEUP},
        {"down arrow", {8, 112}, SB_LINEDOWN},
        {"track above the thumb", {8, 17}, SB_PAGEUP},
        {"track below the thumb", {8, 60}, SB_PAGEDOWN},
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.name);
        Log().clear();
        TapAt(bar, tap.at.x, tap.at.y);
        // A tap gives two notices, the action and then the end of scrolling, and neither carries a
        // position. The bar does not move itself: the position stays 5 until the parent reacts by
        // setting a new one.
        EXPECT_EQ(ScrollsFrom(bar), (Scrolls{{WM_VSCROLL, tap.code, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}));
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);
    }
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithItsPosition) {
    HWND bar = Make(u"SCROLLBAR", SBS_VERT, nullptr, RECT{20, 20, 36, 140});
    SCROLLINFO info = Info(SIF_ALL, 0, 100, 10, 5);
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    // y = 24 has to fall on the thumb, otherwise the press would page instead of starting a drag.
    POINT thumb = At(bar, 8, 24);
    POINT lower = At(bar, 8, 60);
    PlatformTesting::PressPointer(thumb.x, thumb.y);
    PlatformTesting::MovePointer(lower.x, lower.y);
    // Read while the pointer is still down, when the two values differ: the tracking position
    // follows the thumb to 46, and the position itself waits at 5 for the parent to set it.
    SCROLLINFO tracking = Info(SIF_TRACKPOS | SIF_POS);
    GetScrollInfo(bar, SB_CTL, &tracking);
    PlatformTesting::ReleasePointer(lower.x, lower.y);
    PlatformTesting::PumpPending();
    // The thumb moved 36 of the 80 free pixels: 46 of the 91 positions, rounded.
    EXPECT_EQ(ScrollsFrom(bar), (Scrolls{{WM_VSCROLL, SB_THUMBTRACK, 46},
                                         {WM_VSCROLL, SB_THUMBPOSITION, 46},
                                         {WM_VSCROLL, SB_ENDSCROLL, 0}}));
    EXPECT_EQ(tracking.nTrackPos, 46);
    EXPECT_EQ(tracking.nPos, 5);
}

// The bar is 120 wide with arrows of 16, so x = 4 is in the left arrow and 116 in the right one.
// The log is not cleared between the taps, so both pairs of notices appear in order.
TEST_F(ScrollBarTest, AHorizontalBarSendsHScroll) {
    HWND bar = Make(u"SCROLLBAR", SBS_HORZ, nullptr, RECT{20, 20, 140, 36});
    TapAt(bar, 4, 8);
    TapAt(bar, 116, 8);
    EXPECT_EQ(ScrollsFrom(bar), (Scrolls{{WM_HSCROLL, SB_LINELEFT, 0},
                                         {WM_HSCROLL, SB_ENDSCROLL, 0},
                                         {WM_HSCROLL, SB_LINERIGHT, 0},
                                         {WM_HSCROLL, SB_ENDSCROLL, 0}}));
}

class UpDownTest : public ControlTest {
protected:
    static LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(window, message, wParam, lParam);
    }
};

// The older messages pack both ends into one value, the maximum in the low word. The default range
// is upside down, from a minimum of 100 to a maximum of 0.
TEST_F(UpDownTest, RangeAndPositionMessages) {
    HWND updown = Make(UPDOWN_CLASSW, 0, nullptr, RECT{20, 20, 40, 60});
    EXPECT_EQ(Send(updown, UDM_GETRANGE), MAKELONG(0, 100))
        << "the maximum 0 in the low word, the minimum 100";
    // Maximum 10, minimum 0. The 32-bit message further down takes them the other way round, the
    // minimum first in wParam and the maximum in lParam.
    Send(updown, UDM_SETRANGE, 0, MAKELPARAM(10, 0));
    EXPECT_EQ(Send(updown, UDM_GETRANGE), MAKELONG(10, 0));
    // Returns the position before the call, 0, even though the requested 50 is then cut to 10.
    EXPECT_EQ(Send(updown, UDM_SETPOS, 0, MAKELPARAM(50, 0)), 0);
    EXPECT_EQ(Send(updown, UDM_GETPOS), 10) << "kept inside the range";
    Send(updown, UDM_SETRANGE32, static_cast<WPARAM>(-5), 500);
    int min = 0;
    int max = 0;
    Send(updown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&min), reinterpret_cast<LPARAM>(&max));
    EXPECT_EQ(min, -5);
    EXPECT_EQ(max, 500);
    EXPECT_EQ(Send(updown, UDM_SETPOS32, 0, 300), 10);
    // Starts as TRUE so that the check below proves the control wrote FALSE to it.
    BOOL error = TRUE;
    EXPECT_EQ(Send(updown, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 300);
    EXPECT_FALSE(error);
    EXPECT_EQ(Send(updown, UDM_SETPOS32, 0, -50), 300);
    EXPECT_EQ(Send(updown, UDM_GETPOS32), -5);
}

TEST_F(UpDownTest, TapsOnItsHalvesStepAndNotify) {
    const struct {
        const char* name;
        DWORD style;
        RECT rect;
        // The upper half of a vertical control and the right half of a horizontal one count
        // towards the maximum.
        POINT towardsMax;
        POINT towardsMin;
        UINT message;
    } kinds[] = {
        {"vertical", 0, {20, 20, 40, 60}, {10, 5}, {10, 35}, WM_VSCROLL},
        {"horizontal", UDS_HORZ, {20, 20, 60, 40}, {35, 10}, {5, 10}, WM_HSCROLL},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        HWND updown = Make(UPDOWN_CLASSW, kind.style, nullptr, kind.rect);
        Send(updown, UDM_SETRANGE32, 0, 10);
        Send(updown, UDM_SETPOS32, 0, 5);
        // Leaves just the notices of the taps for the comparison below.
        Log().clear();
        TapAt(updown, kind.towardsMax.x, kind.towardsMax.y);
        TapAt(updown, kind.towardsMin.x, kind.towardsMin.y);
        // A second tap on the same spot right after the first still counts as a full step, even
        // where it could pass for a double click.
        TapAt(updown, kind.towardsMin.x, kind.towardsMin.y);
        int m = static_cast<int>(kind.message);
        // Traced from 5: up to 6, down to 5, down to 4. Unlike the scroll bar, the up-down has
        // already moved when it reports, and both of its notices carry the new position.
        EXPECT_EQ(ScrollsFrom(updown), (Scrolls{{m, SB_THUMBPOSITION, 6},
                                                {m, SB_ENDSCROLL, 6},
                                                {m, SB_THUMBPOSITION, 5},
                                                {m, SB_ENDSCROLL, 5},
                                                {m, SB_THUMBPOSITION, 4},
                                                {m, SB_ENDSCROLL, 4}}));
        EXPECT_EQ(Send(updown, UDM_GETPOS32), 4);
        DestroyWindow(updown);
    }
}

// Both cases start at the maximum, 10, and step further up. Without UDS_WRAP the position stays
// and is still reported; with it, the step comes out at the minimum, 0.
TEST_F(UpDownTest, AtTheEndOfTheRangeItStopsOrWraps) {
    const struct {
        const char* name;
        DWORD style;
        int after;
        Scrolls scrolls;
    } cases[] = {
        {"stops", 0, 10, {{WM_VSCROLL, SB_THUMBPOSITION, 10}, {WM_VSCROLL, SB_ENDSCROLL, 10}}},
        {"wraps", UDS_WRAP, 0, {{WM_VSCROLL, SB_THUMBPOSITION, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND updown = Make(UPDOWN_CLASSW, c.style, nullptr, RECT{20, 20, 40, 60});
        Send(updown, UDM_SETRANGE32, 0, 10);
        Send(updown, UDM_SETPOS32, 0, 10);
        Log().clear();
        TapAt(updown, 10, 5);
        EXPECT_EQ(Send(updown, UDM_GETPOS32), c.after);
        EXPECT_EQ(ScrollsFrom(updown), c.scrolls);
        DestroyWindow(updown);
    }
}

TEST_F(UpDownTest, TheParentIsAskedBeforeEachStepAndMayForbidIt) {
    HWND updown = Make(UPDOWN_CLASSW, 0, nullptr, RECT{20, 20, 40, 60});
    Send(updown, UDM_SETRANGE32, 0, 10);
    Send(updown, UDM_SETPOS32, 0, 4);
    // The cases share one control, so the second starts from the 5 that the first left. A nonzero
    // answer forbids the step, and the position stays 5.
    const struct {
        const char* name;
        LRESULT answer;
        int asked; // the position the parent is asked about
        int after;
    } cases[] = {{"allowed", 0, 4, 5}, {"forbidden", 1, 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log().clear();
        // Has to be set before the tap, because the control asks and acts on the answer while the
        // tap is handled.
        NotifyAnswer() = c.answer;
        TapAt(updown, 10, 5);
        EXPECT_EQ(Send(updown, UDM_GETPOS32), c.after);
        std::vector<Notice> asked = Received(WM_NOTIFY);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].wParam, static_cast<WPARAM>(UDN_DELTAPOS));
        // In this log the high word holds the position before the step and the low word the
        // change. The casts bring back the sign that the word macros drop.
        EXPECT_EQ(static_cast<int16_t>(HIWORD(asked[0].lParam)), c.asked);
        EXPECT_EQ(static_cast<int16_t>(LOWORD(asked[0].lParam)), 1) << "one step up";
        Scrolls scrolls = ScrollsFrom(updown);
        // Calling front() on an empty list would be undefined, so the test stops here if nothing
        // was reported.
        ASSERT_FALSE(scrolls.empty());
        EXPECT_EQ(scrolls.front(), (std::vector<int>{WM_VSCROLL, SB_THUMBPOSITION, c.after}))
            << "the position is reported whether it moved or not";
    }
}

// The position is pulled in at once, with no tap needed: 8 becomes 5 in 0 to 5. UDM_SETRANGE then
// gets its maximum first, so the range is 1 to 3 and 5 becomes 3.
TEST_F(UpDownTest, ANarrowerRangeTakesThePositionWithIt) {
    HWND updown = Make(UPDOWN_CLASSW, 0, nullptr, RECT{20, 20, 40, 60});
    Send(updown, UDM_SETRANGE32, 0, 10);
    Send(updown, UDM_SETPOS32, 0, 8);
    Send(updown, UDM_SETRANGE32, 0, 5);
    EXPECT_EQ(Send(updown, UDM_GETPOS32), 5);
    Send(updown, UDM_SETRANGE, 0, MAKELPARAM(3, 1));
    EXPECT_EQ(Send(updown, UDM_GETPOS32), 3);
}

// The lower half steps towards the minimum. In the default range that is 100, with the maximum at
// 0, so from 0 the step goes up to 1.
TEST_F(UpDownTest, WithTheDefaultRangeTheLowerHalfCountsUp) {
    HWND updown = Make(UPDOWN_CLASSW, 0, nullptr, RECT{20, 20, 40, 60});
    TapAt(updown, 10, 35);
    EXPECT_EQ(Send(updown, UDM_GETPOS32), 1);
}

} // namespace
