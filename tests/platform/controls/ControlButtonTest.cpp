// Buttons through taps, keys and their messages: the order in which a subclass and the parent hear of a
// click, releases elsewhere, the space key, check boxes and radio groups.
#include "tests/platform/controls/ControlFixture.h"

#include <string>
#include <vector>

namespace {

// What the subclass heard, each entry with the number of clicks the parent had heard by then.
std::vector<std::string>& Heard() {
    // The list is shared by the whole program and nothing empties it between tests, so a test that
    // reads it has to clear it first.
    static std::vector<std::string> heard;
    return heard;
}

// The procedure that RecordingSubclass stands in front of. It is static because a window procedure
// receives no context of its own, and it has to be set before the subclassed button gets its first
// message.
WNDPROC& Previous() {
    static WNDPROC previous = nullptr;
    return previous;
}

// Counts from the parent's log, not from Heard(), so a number stamped on an entry tells whether
// the parent's WM_COMMAND had already arrived. SetUp clears that log, so the count starts at 0 in
// each test.
int ClicksSoFar() {
    int clicks = 0;
    for (const Notice& notice : ControlTestLog())
        clicks += notice.message == WM_COMMAND && HIWORD(notice.wParam) == BN_CLICKED;
    return clicks;
}

// Stamps the release both before and after the original procedure runs. The two numbers can differ
// only if the button sends its click from inside that call; a click posted for later would leave
// "up handled" at 0.
LRESULT CALLBACK RecordingSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN)
        Heard().push_back("down " + std::to_string(ClicksSoFar()));
    if (message == WM_LBUTTONUP)
        Heard().push_back("up " + std::to_string(ClicksSoFar()));
    LRESULT result = CallWindowProcW(Previous(), window, message, wParam, lParam);
    if (message == WM_LBUTTONUP)
        Heard().push_back("up handled " + std::to_string(ClicksSoFar()));
    return result;
}

class ButtonTest : public ControlTest {
protected:
    // The default rectangle gives a button 80 wide and 30 high. A test that keeps several buttons
    // alive passes its own ids and rectangles so that they don't overlap.
    HWND Button(DWORD style, int id = 1, RECT r = RECT{20, 20, 100, 50}) {
        return Make(u"BUTTON", style, u"Go", r, id);
    }
    static LRESULT State(HWND button) { return SendMessageW(button, BM_GETSTATE, 0, 0); }
    static LRESULT Check(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0); }
};

TEST_F(ButtonTest, TheParentHearsTheClickWhileTheSubclassHandlesTheRelease) {
    HWND button = Button(BS_PUSHBUTTON, 7);
    SetWindowLongW(button, GWL_USERDATA, 1234);
    // SetWindowLongW returns the procedure it replaces. It is stored before the tap, since
    // RecordingSubclass forwards every message through it.
    Previous() = reinterpret_cast<WNDPROC>(
        SetWindowLongW(button, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingSubclass)));
    Heard().clear();
    TapAt(button, 10, 10);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"down 0", "up 0", "up handled 1"}));
    ASSERT_EQ(Notifications(BN_CLICKED), 1);
    // The ASSERT above ends the test when no click came, so there is a first element to read here.
    const Notice click = Received(WM_COMMAND)[0];
    EXPECT_EQ(LOWORD(click.wParam), 7);
    EXPECT_EQ(click.lParam, reinterpret_cast<LPARAM>(button));
    EXPECT_EQ(GetWindowLongW(button, GWL_USERDATA), 1234) << "the control leaves GWL_USERDATA alone";
    EXPECT_EQ(GetFocus(), button);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, PressedOnlyWhileThePointerIsOverIt) {
    HWND button = Button(BS_PUSHBUTTON);
    POINT inside = At(button, 10, 10);
    // 200 is beyond the button's width of 80, so this point lies on the bare parent.
    POINT outside = At(button, 200, 10);
    PlatformTesting::PressPointer(inside.x, inside.y);
    EXPECT_EQ(State(button) & BST_PUSHED, BST_PUSHED);
    EXPECT_EQ(GetCapture(), button);
    PlatformTesting::MovePointer(outside.x, outside.y);
    EXPECT_EQ(State(button) & BST_PUSHED, 0);
    PlatformTesting::MovePointer(inside.x, inside.y);
    EXPECT_EQ(State(button) & BST_PUSHED, BST_PUSHED);
    PlatformTesting::MovePointer(outside.x, outside.y);
    // The last move already took the pointer outside, so the button is no longer pushed when the
    // release comes; the release still has to give up the capture.
    PlatformTesting::ReleasePointer(outside.x, outside.y);
    PlatformTesting::PumpPending();
    EXPECT_EQ(Notifications(BN_CLICKED), 0) << "a release elsewhere reports nothing";
    EXPECT_EQ(State(button) & BST_PUSHED, 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, SpaceOnTheFocusedButtonClicksIt) {
    HWND button = Button(BS_DEFPUSHBUTTON);
    SetFocus(button);
    PlatformTesting::PressKey(VK_SPACE);
    PlatformTesting::PumpPending();
    // The key going down only pushes the button. The click belongs to the key going up, so the
    // count is checked on both sides of the release.
    EXPECT_EQ(State(button) & BST_PUSHED, BST_PUSHED);
    EXPECT_EQ(Notifications(BN_CLICKED), 0);
    PlatformTesting::ReleaseKey(VK_SPACE);
    PlatformTesting::PumpPending();
    EXPECT_EQ(Notifications(BN_CLICKED), 1);
    EXPECT_EQ(State(button) & BST_PUSHED, 0);
}

TEST_F(ButtonTest, ClickMessageReportsAClick) {
    HWND button = Button(BS_PUSHBUTTON);
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(Notifications(BN_CLICKED), 1);
}

// Each tap must report a click whether or not the check changes, hence 2 clicks in every case. A
// plain check box stays unchecked because its owner is expected to set the check, and an auto
// radio button stays checked on the second tap.
TEST_F(ButtonTest, CheckBoxesToggleAsTheirStyleSays) {
    const struct {
        const char* name;
        DWORD style;
        LRESULT afterOneTap;
        LRESULT afterTwoTaps;
    } cases[] = {
        {"auto check box", BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED},
        {"plain check box", BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
        {"auto radio button", BS_AUTORADIOBUTTON, BST_CHECKED, BST_CHECKED},
        {"push button", BS_PUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would count 4 clicks, its own and those of the first.
        Log().clear();
        // WS_GROUP makes each button start a group of its own.
        HWND button = Button(c.style | WS_GROUP);
        TapAt(button, 5, 5);
        EXPECT_EQ(Check(button), c.afterOneTap);
        TapAt(button, 5, 5);
        EXPECT_EQ(Check(button), c.afterTwoTaps);
        EXPECT_EQ(Notifications(BN_CLICKED), 2);
        DestroyWindow(button);
    }
}

TEST_F(ButtonTest, SetCheckHoldsForCheckKindsOnly) {
    HWND box = Button(BS_CHECKBOX);
    HWND push = Button(BS_PUSHBUTTON, 2, RECT{20, 60, 100, 90});
    SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(push, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(Check(box), BST_CHECKED);
    // The whole state is compared, not just the check bits: a box set by message is neither pushed
    // nor focused.
    EXPECT_EQ(State(box), BST_CHECKED);
    EXPECT_EQ(Check(push), BST_UNCHECKED);
    EXPECT_TRUE(Received(WM_COMMAND).empty()) << "setting the check is not a click";
    // Unchecking first makes sure that the final BST_CHECKED comes from the value 2 and isn't left
    // over from the earlier call.
    SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(box, BM_SETCHECK, 2, 0);
    EXPECT_EQ(Check(box), BST_CHECKED) << "a two-state box takes the third state as checked";
}

// A group runs in creation order from a button with WS_GROUP up to the next one that has it, so
// the first three buttons form one group and the fourth another.
TEST_F(ButtonTest, AnAutoRadioButtonUnchecksItsGroupOnly) {
    HWND first = Button(BS_AUTORADIOBUTTON | WS_GROUP, 1, RECT{10, 10, 90, 30});
    HWND second = Button(BS_AUTORADIOBUTTON, 2, RECT{10, 40, 90, 60});
    HWND third = Button(BS_AUTORADIOBUTTON, 3, RECT{10, 70, 90, 90});
    HWND otherGroup = Button(BS_AUTORADIOBUTTON | WS_GROUP, 4, RECT{10, 100, 90, 120});
    // One button is checked in each group beforehand, so the tap on the second has a check to
    // clear in its own group and one to leave alone in the other.
    SendMessageW(first, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(otherGroup, BM_SETCHECK, BST_CHECKED, 0);
    TapAt(second, 5, 5);
    EXPECT_EQ(Check(first), BST_UNCHECKED);
    EXPECT_EQ(Check(second), BST_CHECKED);
    EXPECT_EQ(Check(third), BST_UNCHECKED);
    EXPECT_EQ(Check(otherGroup), BST_CHECKED);
    TapAt(third, 5, 5);
    EXPECT_EQ(Check(second), BST_UNCHECKED);
    EXPECT_EQ(Check(third), BST_CHECKED);
    EXPECT_EQ(Check(otherGroup), BST_CHECKED);
}

} // namespace
