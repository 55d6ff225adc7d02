/*
 * Feeds simulated pointer, key and clock input to a set of windows and checks which window gets
 * which messages, and where focus, capture and activation end up. The windows record what they
 * receive in one shared log, which the tests read whole, by window, or as unpacked pointer
 * messages. Creating and showing windows can add entries too, so tests that read the log clear it
 * just before the step they look at. They run no message loop of their own and rely on injected
 * input having arrived when the injecting call returns.
 */
#include "tests/support/WindowHarness.h"

namespace {

using InputTest = WindowTest;

// The position is kept as the two unsigned words packed into lParam, so a point left of or above
// the window shows up as a large number and not a negative one.
struct Pointer {
    HWND window;
    UINT message;
    WPARAM keys;
    WORD x;
    WORD y;
};

std::vector<Pointer> PointerMessages() {
    std::vector<Pointer> seen;
    // The range runs from the move over the left button's press, release and double click to the
    // right button's press and release. A double click of the right button lies just outside it.
    for (const LoggedMessage& logged : MessageLog())
        if (logged.message >= WM_MOUSEMOVE && logged.message <= WM_RBUTTONUP)
            seen.push_back(Pointer{logged.window, logged.message, logged.wParam, LOWORD(logged.lParam),
                                   HIWORD(logged.lParam)});
    return seen;
}

} // namespace

TEST_F(InputTest, APressGoesToTheTopmostShownEnabledWindowUnderThePoint) {
    HWND top = TopLevel(0, 0, 200, 200);
    // A new child goes below its siblings: of two that overlap, the older one lies above.
    HWND older = Child(top, 10, 10, 100, 100, 1);
    // The older child covers 10 to 110 and this one 50 to 150 in both directions, so (60, 60) lies
    // in both and must go to the older, while (140, 140) lies only in this one.
    HWND newer = Child(top, 50, 50, 100, 100, 2);
    Child(top, 0, 150, 50, 50, 3, 0);                        // hidden
    Child(top, 150, 0, 50, 50, 4, WS_VISIBLE | WS_DISABLED); // disabled
    HWND inner = Child(older, 0, 0, 20, 20, 5);
    struct Case {
        int x, y;
        HWND expected;
    };
    // The points (10, 160) and (160, 10) lie on the hidden and the disabled child, and the press
    // falls through to the parent. The last point is outside the 200 by 200 window, so nothing may
    // be logged.
    for (Case c : {Case{60, 60, older}, Case{20, 20, inner}, Case{40, 40, older}, Case{140, 140, newer},
                   Case{10, 160, top}, Case{160, 10, top}, Case{5, 5, top}, Case{250, 250, nullptr}}) {
        MessageLog().clear();
        PlatformTesting::PressPointer(c.x, c.y);
        PlatformTesting::ReleasePointer(c.x, c.y);
        std::vector<Pointer> seen = PointerMessages();
        EXPECT_EQ(WindowFromPoint(POINT{c.x, c.y}), c.expected) << c.x << "," << c.y;
        if (c.expected == nullptr) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        // Exactly two, so a press at a new place must not bring a move message with it.
        ASSERT_EQ(seen.size(), 2u) << c.x << "," << c.y;
        EXPECT_EQ(seen[0].window, c.expected) << c.x << "," << c.y;
        EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
        EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_LBUTTONUP));
        POINT client{c.x, c.y};
        // Messages carry positions relative to the window that gets them: screen point (60, 60) is
        // (50, 50) in the older child.
        ScreenToClient(c.expected, &client);
        EXPECT_EQ(seen[0].x, client.x);
        EXPECT_EQ(seen[0].y, client.y);
    }
}

TEST_F(InputTest, TheCaptureGetsThePointerAnywhereInUnsigned16BitWords) {
    HWND top = TopLevel(0, 0, 300, 300);
    HWND button = Child(top, 100, 100, 50, 50);
    // Pressed before the capture is set, so that the left button counts as held during the move
    // that follows.
    PlatformTesting::PressPointer(110, 120);
    SetCapture(button);
    EXPECT_EQ(GetCapture(), button);
    MessageLog().clear();
    PlatformTesting::MovePointer(90, 95);
    PlatformTesting::ReleasePointer(10, 200);
    std::vector<Pointer> seen = PointerMessages();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].window, button);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(seen[0].keys, static_cast<WPARAM>(MK_LBUTTON)) << "the button is still held";
    // The button starts at 100, so a pointer at 90 is at -10, which as an unsigned 16-bit word is
    // 65536 - 10 = 65526. In the same way y is 95 - 100 = -5, or 65531.
    EXPECT_EQ(seen[0].x, 65526) << "10 left of the window";
    EXPECT_EQ(seen[0].y, 65531);
    EXPECT_EQ(seen[1].window, button);
    EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_LBUTTONUP));
    // A release reports the buttons still held after it, so the left button is already gone. Its x
    // is 10 - 100 = -90, or 65446, and its y is 200 - 100 = 100.
    EXPECT_EQ(seen[1].keys, 0u);
    EXPECT_EQ(seen[1].x, 65446);
    EXPECT_EQ(seen[1].y, 100);
    MessageLog().clear();
    // The capture outlives the release of the button and ends only here, which is why the log is
    // cleared first and the notice still appears.
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(MessagesOf(button, {WM_CAPTURECHANGED}), (std::vector<UINT>{WM_CAPTURECHANGED}));
}

TEST_F(InputTest, TheRightButtonHasItsOwnMessages) {
    HWND top = TopLevel(0, 0, 100, 100);
    MessageLog().clear();
    PlatformTesting::PressPointer(10, 10, 2);
    PlatformTesting::ReleasePointer(10, 10, 2);
    // The left press is in the filter only so that a stray one would show up and fail the
    // comparison.
    EXPECT_EQ(MessagesOf(top, {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_LBUTTONDOWN}),
              (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP}));
    std::vector<Pointer> seen = PointerMessages();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].keys, static_cast<WPARAM>(MK_RBUTTON));
}

TEST_F(InputTest, ASecondPressSoonAndNearIsADoubleClickForClassesThatAskForIt) {
    RegisterLoggedClass(nullptr, CS_DBLCLKS, u"DoubleClicks");
    HWND plain = TopLevel(0, 0, 100, 100);
    // Placed at x = 100, beside the plain window, so the two never compete for a tap.
    HWND doubling = CreateWindowExW(0, u"DoubleClicks", u"", WS_VISIBLE, 100, 0, 100, 100, nullptr, nullptr,
                                    nullptr, nullptr);
    struct Case {
        HWND window;
        int secondX;
        DWORD pause;
        UINT secondMessage;
    };
    // Measured from a first press at 110: 4 pixels and 500 ms still make a double click, while 5
    // pixels or 501 ms do not. The last case is near and soon enough, but its class lacks
    // CS_DBLCLKS and gets a plain press.
    for (Case c : {Case{doubling, 112, 100, WM_LBUTTONDBLCLK}, Case{doubling, 114, 500, WM_LBUTTONDBLCLK},
                   Case{doubling, 115, 100, WM_LBUTTONDOWN}, Case{doubling, 110, 501, WM_LBUTTONDOWN},
                   Case{plain, 12, 100, WM_LBUTTONDOWN}}) {
        int firstX = c.window == plain ? 10 : 110;
        PlatformTesting::AdvanceClock(1000); // nothing of the case before counts
        PlatformTesting::Tap(firstX, 50);
        PlatformTesting::AdvanceClock(c.pause);
        MessageLog().clear();
        PlatformTesting::Tap(c.secondX, 50);
        EXPECT_EQ(MessagesOf(c.window, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
                  (std::vector<UINT>{c.secondMessage}))
            << "second press at " << c.secondX << " after " << c.pause << " ms";
    }
}

TEST_F(InputTest, FocusMovesWithKillFocusToTheOldAndSetFocusToTheNewWindow) {
    HWND top = TopLevel(0, 0, 100, 100);
    HWND first = Child(top, 0, 0, 10, 10);
    HWND second = Child(top, 20, 0, 10, 10);
    SetFocus(first);
    MessageLog().clear();
    EXPECT_EQ(SetFocus(second), first);
    EXPECT_EQ(GetFocus(), second);
    // The count rules out extra messages. The loser is told first, and each message names the
    // other window in wParam.
    ASSERT_EQ(MessageLog().size(), 2u);
    EXPECT_EQ(MessageLog()[0].window, first);
    EXPECT_EQ(MessageLog()[0].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(MessageLog()[0].wParam, reinterpret_cast<WPARAM>(second));
    EXPECT_EQ(MessageLog()[1].window, second);
    EXPECT_EQ(MessageLog()[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(MessageLog()[1].wParam, reinterpret_cast<WPARAM>(first));
    MessageLog().clear();
    PlatformTesting::PressKey('Q');
    PlatformTesting::ReleaseKey('Q');
    EXPECT_EQ(MessagesOf(second), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_TRUE(MessagesOf(first).empty());
    DestroyWindow(second);
    EXPECT_EQ(GetFocus(), top) << "the focus falls back to the parent of a destroyed window";
}

TEST_F(InputTest, HidingOrDestroyingTheFocusedWindowGivesTheFocusToItsParent) {
    HWND top = TopLevel(0, 0, 100, 100);
    HWND holder = Child(top, 0, 0, 50, 50);
    HWND focused = Child(holder, 0, 0, 10, 10);
    // Lambdas without captures convert to plain function pointers, so both ways share one loop.
    // Destroying has to come last, as it leaves no window for another round.
    const struct {
        const char* name;
        void (*leave)(HWND);
    } ways[] = {{"hidden", [](HWND w) { ShowWindow(w, SW_HIDE); }},
                {"destroyed", [](HWND w) { DestroyWindow(w); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ShowWindow(focused, SW_SHOW);
        SetFocus(focused);
        MessageLog().clear();
        way.leave(focused);
        EXPECT_EQ(GetFocus(), holder);
        EXPECT_EQ(MessagesOf(holder, {WM_SETFOCUS}), (std::vector<UINT>{WM_SETFOCUS}));
    }
    SetFocus(top);
    HWND inner = Child(holder, 0, 0, 10, 10);
    SetFocus(inner);
    ShowWindow(holder, SW_HIDE);
    EXPECT_EQ(GetFocus(), top) << "hiding an ancestor of the focus hands it to that ancestor's parent";
}

TEST_F(InputTest, SetFocusRefusesADisabledWindowAndTheChildrenOfOne) {
    HWND top = TopLevel(0, 0, 100, 100);
    HWND disabled = Child(top, 0, 0, 50, 50, 1, WS_VISIBLE | WS_DISABLED);
    HWND inside = Child(disabled, 0, 0, 10, 10);
    SetFocus(top);
    // The inner window is not disabled itself and is refused because of its parent. Once the
    // parent is enabled, the same call succeeds and returns the previous holder of the focus.
    for (HWND refused : {disabled, inside}) {
        EXPECT_EQ(SetFocus(refused), nullptr);
        EXPECT_EQ(GetFocus(), top) << "the focus stays";
    }
    EnableWindow(disabled, TRUE);
    EXPECT_EQ(SetFocus(inside), top);
    EXPECT_EQ(GetFocus(), inside);
}

TEST_F(InputTest, DestroyingTheActiveWindowActivatesTheTopmostOtherShownOne) {
    HWND bottom = TopLevel(0, 0, 100, 100);
    HWND hidden = TopLevel(0, 0, 50, 50);
    HWND middle = TopLevel(50, 0, 100, 100);
    HWND top = TopLevel(100, 0, 100, 100);
    // This window was created after the bottom one, so choosing by order alone would pick it once
    // the middle one is destroyed.
    ShowWindow(hidden, SW_HIDE);
    SetActiveWindow(top);
    DestroyWindow(top);
    EXPECT_EQ(GetActiveWindow(), middle);
    EXPECT_EQ(GetFocus(), middle) << "the activated window takes the focus";
    DestroyWindow(middle);
    EXPECT_EQ(GetActiveWindow(), bottom) << "a hidden window is passed over";
}

TEST_F(InputTest, APressActivatesTheTopLevelWindowAndRaisesIt) {
    HWND back = TopLevel(0, 0, 100, 100);
    HWND front = TopLevel(50, 50, 100, 100);
    EXPECT_EQ(GetActiveWindow(), front) << "showing a window activates it";
    MessageLog().clear();
    // The front window covers 50 to 150, so this point belongs to the back window alone.
    PlatformTesting::Tap(10, 10);
    EXPECT_EQ(GetActiveWindow(), back);
    EXPECT_EQ(MessagesOf(front, {WM_ACTIVATE}), (std::vector<UINT>{WM_ACTIVATE}));
    ASSERT_EQ(MessagesOf(back, {WM_ACTIVATE}), (std::vector<UINT>{WM_ACTIVATE}));
    for (const LoggedMessage& logged : MessageLog()) {
        if (logged.message == WM_ACTIVATE) {
            EXPECT_EQ(LOWORD(logged.wParam), logged.window == back ? WA_CLICKACTIVE : WA_INACTIVE);
        }
    }
    // The point (60, 60) lies in both windows, so the hit test tells which one is on top.
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), back) << "raised above the other";
}
