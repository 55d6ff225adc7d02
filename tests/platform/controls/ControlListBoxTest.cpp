// The list box through its messages, taps and keys: keeping lines, the selection and its notification,
// and scrolling when the lines do not fit.
#include "tests/platform/controls/ControlFixture.h"

#include <string>
#include <vector>

namespace {

// LBS_NOINTEGRALHEIGHT keeps the window at the height it was given instead of trimming it to whole
// lines, so a list stays 100 pixels high whatever the font. LBS_NOTIFY is what makes the list send
// its parent WM_COMMAND.
constexpr DWORD ListStyle = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;

// wParam and lParam default to zero, so a query such as LB_GETCOUNT needs just the window and the
// message.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(window, message, wParam, lParam);
}

LRESULT Add(HWND list, const std::u16string& text) {
    return Send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Reads the whole content back through the list's own messages, so the tests compare what a
// program would see. LB_GETTEXT is given no buffer size: a line and its terminator have to fit in
// the 256 units here.
std::vector<std::u16string> Lines(HWND list) {
    std::vector<std::u16string> lines;
    auto count = static_cast<int>(Send(list, LB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        WCHAR buffer[256] = {};
        auto length = Send(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        // The length a program asks for before it allocates has to agree with the number of
        // characters the copy then reports.
        EXPECT_EQ(length, Send(list, LB_GETTEXTLEN, static_cast<WPARAM>(i)));
        lines.emplace_back(buffer, static_cast<size_t>(length));
    }
    return lines;
}

// The helpers measure the list instead of assuming a font: tests work out their tap points and
// expected top lines from Height and Visible.
class ListBoxTest : public ControlTest {
protected:
    // 100 pixels high: the lines fit only while they are few.
    HWND List(DWORD style = ListStyle) { return Make(u"LISTBOX", style, nullptr, RECT{20, 20, 140, 120}); }
    static int Height(HWND list) { return static_cast<int>(Send(list, LB_GETITEMHEIGHT)); }
    // Adds to whatever the list already holds. Line i ends in the letter i places after A, so 20
    // lines run from "line A" to "line T".
    static void Fill(HWND list, int count) {
        for (int i = 0; i < count; ++i)
            Add(list, u"line " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
    }
    // Counts whole lines: the division drops a line that is cut off at the bottom. With lines of
    // 16 pixels, 100 / 16 would give 6. The scroll tests use this as the size of a page.
    static int Visible(HWND list) {
        RECT client{};
        GetClientRect(list, &client);
        return (client.bottom - client.top) / Height(list);
    }
    // A point on the list's own scroll bar, which lies right of the client area: `fromTop` pixels below
    // the window's top, or above its bottom when negative.
    static POINT OnBar(HWND list, int fromTop) {
        // The window rectangle is in screen coordinates and includes the bar, which the client
        // rectangle leaves out. Six pixels in from the right edge is well within the bar's 17. The
        // bottom is exclusive, so -1 means the last row of pixels.
        RECT window{};
        GetWindowRect(list, &window);
        return POINT{window.right - 6, fromTop >= 0 ? window.top + fromTop : window.bottom + fromTop};
    }
    // Taps by screen position, because the bar is not part of the client area in which the lines
    // are tapped.
    static void TapBar(HWND list, int fromTop) {
        POINT point = OnBar(list, fromTop);
        PlatformTesting::Tap(point.x, point.y);
    }
};

// The steps share one list and build on each other: each row's expected lines are the start of the
// next row, so a row cannot be moved or dropped alone.
TEST_F(ListBoxTest, KeepsLinesAndRejectsBadIndices) {
    HWND list = List();
    using Lines_ = std::vector<std::u16string>;
    EXPECT_EQ(Add(list, u"a"), 0);
    EXPECT_EQ(Add(list, u"b"), 1);
    // What `result` means depends on the message. Adding and inserting give the index of the new
    // line, while deleting gives the number of lines left: removing the first of five returns 4. A
    // rejected index gives LB_ERR and has to leave the lines as they were.
    const struct {
        const char* name;
        UINT message;
        int index;
        const char16_t* text;
        LRESULT result;
        Lines_ lines;
    } steps[] = {
        {"insert in the middle", LB_INSERTSTRING, 1, u"x", 1, {u"a", u"x", u"b"}},
        {"insert with -1 appends", LB_INSERTSTRING, -1, u"z", 3, {u"a", u"x", u"b", u"z"}},
        {"insert at the count appends", LB_INSERTSTRING, 4, u"end", 4, {u"a", u"x", u"b", u"z", u"end"}},
        {"insert past the count", LB_INSERTSTRING, 9, u"no", LB_ERR, {u"a", u"x", u"b", u"z", u"end"}},
        {"delete the first", LB_DELETESTRING, 0, nullptr, 4, {u"x", u"b", u"z", u"end"}},
        {"delete past the end", LB_DELETESTRING, 4, nullptr, LB_ERR, {u"x", u"b", u"z", u"end"}},
        {"delete a negative index", LB_DELETESTRING, -2, nullptr, LB_ERR, {u"x", u"b", u"z", u"end"}},
        {"add an empty line", LB_ADDSTRING, 0, u"", 4, {u"x", u"b", u"z", u"end", u""}},
        {"reset", LB_RESETCONTENT, 0, nullptr, 0, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // A negative index travels as a very large WPARAM, and the list has to read it back as a
        // signed number: -1 then means append for an insertion, and -2 is out of range for a
        // deletion.
        EXPECT_EQ(
            Send(list, step.message, static_cast<WPARAM>(step.index), reinterpret_cast<LPARAM>(step.text)),
            step.result);
        EXPECT_EQ(Lines(list), step.lines);
    }
    // After the reset even index 0 is invalid. The mark in the buffer shows that a failed
    // LB_GETTEXT writes nothing, not even a terminator.
    WCHAR buffer[8] = {u'#'};
    EXPECT_EQ(Send(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
    EXPECT_EQ(buffer[0], u'#');
    EXPECT_EQ(Send(list, LB_GETTEXTLEN, 0), LB_ERR);
    EXPECT_EQ(Send(list, LB_GETCOUNT), 0);
}

// A program that sets the selection itself is not told about it; LBN_SELCHANGE is kept for taps
// and keys.
TEST_F(ListBoxTest, SettingTheSelectionSendsNothing) {
    HWND list = List();
    Fill(list, 3);
    // LB_ERR comes back in two different situations, so the selection is read separately. Index -1
    // clears the selection and still returns LB_ERR; index 3, one past the last of three lines,
    // returns LB_ERR and leaves the selection on 2. The cases depend on their order.
    const struct {
        int index;
        LRESULT result;
        LRESULT selected;
    } cases[] = {{1, 1, 1}, {-1, LB_ERR, LB_ERR}, {2, 2, 2}, {3, LB_ERR, 2}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Send(list, LB_SETCURSEL, static_cast<WPARAM>(c.index)), c.result) << c.index;
        EXPECT_EQ(Send(list, LB_GETCURSEL), c.selected) << c.index;
    }
    // Pumping first delivers anything that was posted rather than sent, so a late notification
    // would also be caught.
    PlatformTesting::PumpPending();
    EXPECT_TRUE(Received(WM_COMMAND).empty());
}

// The selection belongs to a line, not to an index. "line C" starts at 2, moves to 3 when a line
// is inserted at the top, and returns to 2 when "line A" at index 1 is deleted. Deleting "line C"
// itself leaves no selection; the next line does not inherit it.
TEST_F(ListBoxTest, TheSelectionFollowsInsertionsAndDeletions) {
    HWND list = List();
    Fill(list, 4);
    Send(list, LB_SETCURSEL, 2);
    Send(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"new"));
    EXPECT_EQ(Send(list, LB_GETCURSEL), 3);
    Send(list, LB_DELETESTRING, 1);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 2);
    Send(list, LB_DELETESTRING, 2);
    EXPECT_EQ(Send(list, LB_GETCURSEL), LB_ERR);
}

TEST_F(ListBoxTest, ATapOnALineSelectsItAndNotifiesOnce) {
    HWND list = List();
    Fill(list, 3);
    // Half a line is added to each tap point so that it falls in the middle of a line, clear of
    // the border with its neighbour: h + h / 2 is the middle of the second line, index 1.
    int h = Height(list);
    TapAt(list, 10, h + h / 2);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 1);
    // Stops the test on a wrong count, because the lines below index into the received messages.
    ASSERT_EQ(Notifications(LBN_SELCHANGE), 1);
    // The first WM_COMMAND may be the focus notice or the selection notice. The checks hold for
    // both: lParam carries the list's window and the low word of wParam its identifier. The code
    // that tells them apart is in the high word.
    EXPECT_EQ(Received(WM_COMMAND)[0].lParam, reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(LOWORD(Received(WM_COMMAND)[0].wParam), 1);
    // The counts run on from the first tap: a second line selected makes two selection changes,
    // while the focus, already on the list, is still reported once.
    TapAt(list, 10, h / 2);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 0);
    EXPECT_EQ(Notifications(LBN_SELCHANGE), 2);
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(Notifications(LBN_SETFOCUS), 1) << "the first tap gave the list the focus";
    TapAt(list, 10, 3 * h + h / 2); // below the last line
    EXPECT_EQ(Send(list, LB_GETCURSEL), 0);
    EXPECT_EQ(Notifications(LBN_SELCHANGE), 2);
}

// Both taps hit the first line. The first selects it and reports the change; the second reports
// the double click and leaves the selection alone, so no second change is counted.
TEST_F(ListBoxTest, ADoubleTapOnALineTellsTheParentLbnDblclk) {
    HWND list = List();
    Fill(list, 3);
    TapAt(list, 10, 2);
    TapAt(list, 10, 2);
    EXPECT_EQ(Notifications(LBN_SELCHANGE), 1) << "the second press is the double click";
    EXPECT_EQ(Notifications(LBN_DBLCLK), 1);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 0);
}

TEST_F(ListBoxTest, LbsSortAddsInOrderIgnoringCaseButInsertsWhereItIsTold) {
    HWND list = List(LBS_SORT);
    // Traced with case ignored: b, then C after it, then a in front. B equals b and goes before
    // it, and c equals C and goes before that, which gives a, B, b, c, C. Equal lines therefore
    // end up with the latest first.
    for (const char16_t* text : {u"b", u"C", u"a", u"B", u"c"})
        Add(list, text);
    EXPECT_EQ(Lines(list), (std::vector<std::u16string>{u"a", u"B", u"b", u"c", u"C"}))
        << "a line goes before the first that is not less";
    EXPECT_EQ(Add(list, u"\u0411"), 5) << "after every Latin letter";
    // LB_INSERTSTRING takes its index literally even in a sorted list, so "z" lands in front of
    // "a".
    EXPECT_EQ(Send(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"z")), 0);
    EXPECT_EQ(Lines(list).front(), u"z");
}

// The missing LBS_NOTIFY silences the focus notice as well as the selection change: no WM_COMMAND
// of any kind arrives.
TEST_F(ListBoxTest, WithoutLbsNotifyATapSelectsSilently) {
    HWND list = List(WS_VSCROLL);
    Fill(list, 3);
    TapAt(list, 10, 2);
    EXPECT_EQ(Send(list, LB_GETCURSEL), 0);
    EXPECT_TRUE(Received(WM_COMMAND).empty());
}

// `notifications` is a running total, so a key that changes nothing shows up as a repeated number.
// The fourth press, down on the last line, keeps both the selection 2 and the total 3.
TEST_F(ListBoxTest, ArrowKeysMoveTheSelectionAndNotifyOnChange) {
    HWND list = List();
    Fill(list, 3);
    SetFocus(list);
    const struct {
        UINT key;
        LRESULT selected;
        int notifications;
    } presses[] = {{VK_DOWN, 0, 1}, {VK_DOWN, 1, 2}, {VK_DOWN, 2, 3}, {VK_DOWN, 2, 3},
                   {VK_UP, 1, 4},   {VK_HOME, 0, 5}, {VK_END, 2, 6},  {VK_UP, 1, 7}};
    for (const auto& press : presses) {
        PlatformTesting::PressKey(press.key);
        PlatformTesting::ReleaseKey(press.key);
        // Key input is handled while messages are pumped; without this the selection would be read
        // before the key had reached the list.
        PlatformTesting::PumpPending();
        EXPECT_EQ(Send(list, LB_GETCURSEL), press.selected);
        EXPECT_EQ(Notifications(LBN_SELCHANGE), press.notifications);
    }
}

TEST_F(ListBoxTest, ScrollsWhenTheLinesDoNotFit) {
    HWND list = List();
    Fill(list, 20);
    int visible = Visible(list);
    // The arithmetic below needs more than one visible line and fewer than all twenty, so other
    // fonts or sizes stop the test here instead of giving puzzling numbers.
    ASSERT_GT(visible, 1);
    ASSERT_LT(visible, 20);
    // The list scrolls no further than it must. Going down, the selected line becomes the last
    // visible one: with six visible, 15 - 6 + 1 = 10 is on top. Going back up to 3, it becomes the
    // first.
    Send(list, LB_SETCURSEL, 15);
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 15 - visible + 1) << "the selected line is scrolled into view";
    Send(list, LB_SETCURSEL, 3);
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 3);
    // 20 is the count and so not a valid index. 19 is valid and accepted, but the top stops where
    // the last page is full: with six visible, at 14.
    EXPECT_EQ(Send(list, LB_SETTOPINDEX, 20), LB_ERR);
    EXPECT_EQ(Send(list, LB_SETTOPINDEX, 19), LB_OKAY);
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 20 - visible) << "the last page stays full";
    // Back to the top, so that the bar taps below start from a known position and each expected
    // top line follows from the tap before it.
    Send(list, LB_SETTOPINDEX, 0);
    PlatformTesting::PumpPending();

    TapBar(list, -4); // the down arrow
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 1);
    TapBar(list, 4); // the up arrow
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 0);
    // A tap on the track moves by a page, here as many lines as are visible, so from 0 the top
    // line becomes `visible`.
    TapBar(list, -20); // the track below the thumb
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), visible);
    EXPECT_NE(GetFocus(), list) << "a press on the bar is not a press on the lines";
    EXPECT_EQ(Send(list, LB_GETCURSEL), 3) << "scrolling leaves the selection";
    EXPECT_EQ(Notifications(LBN_SELCHANGE), 0);
}

// WS_VSCROLL in the style given at creation permits a bar; the list then sets and clears that bit
// itself as its lines fit or not. The same list is taken through both states and back.
TEST_F(ListBoxTest, TheScrollBarShowsOnlyWhileTheLinesDoNotFitAndNarrowsTheClientArea) {
    HWND list = List();
    RECT window{};
    GetWindowRect(list, &window);
    const LONG width = window.right - window.left;
    auto clientWidth = [list] {
        RECT client{};
        GetClientRect(list, &client);
        // A client rectangle starts at 0, so its right edge is its width.
        return client.right;
    };
    auto barShown = [list] { return (GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL) != 0; };
    Fill(list, 2);
    PlatformTesting::PumpPending();
    // Taken once and used in both states: the window rectangle stays the same when the client area
    // narrows. Without a bar this spot is the list's own background, with one it is the bar's
    // face.
    POINT bar = OnBar(list, 3);
    EXPECT_FALSE(barShown());
    EXPECT_EQ(clientWidth(), width);
    EXPECT_EQ(PlatformTesting::ScreenPixel(bar.x, bar.y), ParentBrushColor);
    // Adds to the two lines already there, making 22.
    Fill(list, 20);
    PlatformTesting::PumpPending();
    EXPECT_TRUE(barShown());
    EXPECT_EQ(clientWidth(), width - 17) << "the bar lies beside the client area, not in it";
    EXPECT_EQ(PlatformTesting::ScreenPixel(bar.x, bar.y), GetSysColor(COLOR_BTNFACE))
        << ColorText(PlatformTesting::ScreenPixel(bar.x, bar.y));
    // Nothing is pumped after the reset: the style bit and the client width have to be right as
    // soon as the message returns, without waiting for a repaint.
    Send(list, LB_RESETCONTENT);
    EXPECT_FALSE(barShown());
    EXPECT_EQ(clientWidth(), width);
}

// The pointer ends 40 pixels below the window while still pressed, so the list has to go on
// following it outside its own area and hold the thumb at the end of the track. The top line then
// stops at the last full page.
TEST_F(ListBoxTest, DraggingTheThumbScrolls) {
    HWND list = List();
    Fill(list, 20);
    POINT thumb = OnBar(list, 20); // just below the up arrow: the thumb at the top
    POINT bottom = OnBar(list, -1);
    bottom.y += 40;
    PlatformTesting::PressPointer(thumb.x, thumb.y);
    PlatformTesting::MovePointer(bottom.x, bottom.y);
    PlatformTesting::ReleasePointer(bottom.x, bottom.y);
    PlatformTesting::PumpPending();
    EXPECT_EQ(Send(list, LB_GETTOPINDEX), 20 - Visible(list));
}

TEST_F(ListBoxTest, HorizontalExtentAndItemHeight) {
    HWND list = List();
    EXPECT_EQ(Send(list, LB_GETHORIZONTALEXTENT), 0);
    // The extent starts at 0 and is handed back as it was set, even though it is wider than the
    // list's 120 pixels.
    Send(list, LB_SETHORIZONTALEXTENT, 200);
    EXPECT_EQ(Send(list, LB_GETHORIZONTALEXTENT), 200);
    EXPECT_GT(Height(list), 0);
}

} // namespace
