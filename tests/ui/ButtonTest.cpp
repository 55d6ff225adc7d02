/*
 * Checks a button, and a label for the remaining events, from the properties set on the element to
 * the window built from them and back through its events. A test sets handlers and properties,
 * builds the window, turns event delivery on and then sends pointer input or messages. The
 * handlers write what they receive to a log or recorder, which is compared with the expected
 * values. The SetVisible and SetCaption entries are called directly and judged by the state of the
 * window.
 */
#include "ui/Button.h"
#include "tests/ui/ElementTest.h"
#include "ui/Label.h"

#include <algorithm>

namespace {

class ButtonTest : public ElementTest {
protected:
    // With a log, the button's mouse and click events are written to it.
    Button& MakeButton(Button& button, EventLog* log = nullptr) {
        // Without a log the handlers stay untouched, so a test can set its own before calling
        // this.
        if (log != nullptr) {
            button.OnMouseDown = log->Entry("down");
            button.OnMouseUp = log->Entry("up");
            button.OnClick = log->Entry("click");
        }
        button.Caption = WString(u"Push");
        button.Font = MakeFontRecord(WString(u"Courier"), 10, 1, 0, 204);
        // 12 differs from the pointer button numbers 1 and 2, so the log shows whether an event
        // carried Data or the button.
        button.Data = MakeInt(12);
        return Build(button, 10, 10, 116, 20, 0x0000FF);
    }
};

} // namespace

TEST_F(ButtonTest, APressRaisesMouseDownAndTheReleaseMouseUpThenClickWithData) {
    struct Case {
        int pointerButton;
        std::vector<std::string> atPress;
        std::vector<std::string> atRelease;
    };
    // The log is not cleared between press and release, so atRelease repeats the entry of atPress.
    const Case cases[] = {
        {1, {"down:Integer 1"}, {"down:Integer 1", "up:Integer 1", "click:Integer 12"}},
        // The right button reports itself and clicks nothing.
        {2, {"down:Integer 2"}, {"down:Integer 2", "up:Integer 2"}},
    };
    MainForm& main = MakeForm();
    for (const Case& c : cases) {
        Button button(main.Control);
        EventLog log;
        MakeButton(button, &log);
        // Delivery is turned on once the button is built; before that its events would not reach
        // the log.
        DeliveryOn on;
        POINT p = Centre(button.Control->Handle);
        PlatformTesting::PressPointer(p.x, p.y, c.pointerButton);
        EXPECT_EQ(log.entries, c.atPress) << "pointer button " << c.pointerButton;
        PlatformTesting::ReleasePointer(p.x, p.y, c.pointerButton);
        EXPECT_EQ(log.entries, c.atRelease) << "pointer button " << c.pointerButton;
        // Each pass builds its button at the same place, so the old one is hidden to keep it out
        // of the next pass's way.
        button.Control->Hide();
    }
}

TEST_F(ButtonTest, EveryClickHandsACopyOfData) {
    MainForm& main = MakeForm();
    Button button(main.Control);
    Recorder clicks;
    // The handler spoils the value it is given. If that were the button's own Data, the second
    // click would arrive as a String instead of Integer 12.
    clicks.reaction = [](Value* value) {
        value->integer = 99;
        value->kind = ValueKind::String;
    };
    button.OnClick = clicks.Entry();
    MakeButton(button);
    DeliveryOn on;
    TapAt(button.Control->Handle);
    TapAt(button.Control->Handle);
    ASSERT_EQ(clicks.Count(), 2u);
    for (const Received& received : clicks.values) {
        EXPECT_EQ(received.kind, ValueKind::Integer);
        EXPECT_EQ(received.integer, 12);
    }
    EXPECT_EQ(button.Data.kind, ValueKind::Integer);
    EXPECT_EQ(button.Data.integer, 12);
}

// The handlers are set and the button is tapped as in the other tests, but no DeliveryOn exists,
// so the tap must leave no trace.
TEST_F(ButtonTest, NothingIsRaisedBeforeDeliveryIsOn) {
    MainForm& main = MakeForm();
    Button button(main.Control);
    Recorder clicks;
    button.OnClick = clicks.Entry();
    button.OnMouseDown = clicks.Entry();
    MakeButton(button);
    TapAt(button.Control->Handle);
    EXPECT_EQ(clicks.Count(), 0u);
}

TEST_F(ButtonTest, PropertiesAreApplied) {
    MainForm& main = MakeForm();
    Button shown(main.Control);
    MakeButton(shown);
    Button hidden(main.Control);
    hidden.Border = 1;
    hidden.Caption = WString(u"Сброс");
    // The final 0 builds the window hidden; MakeButton leaves that argument out and gets a visible
    // one.
    Build(hidden, 120, 40, 88, 50, 0x800080, 0);
    auto info = Info(shown.Control->Handle);
    ASSERT_TRUE(info);
    POINT origin{0, 0};
    // Elements are placed in the client area of the main window, while screenRect is in screen
    // coordinates. The client origin is therefore converted first, and the button is expected 10
    // to the right of it and 10 below.
    ClientToScreen(main.Control->Handle, &origin);
    EXPECT_EQ(info->screenRect.left, origin.x + 10);
    EXPECT_EQ(info->screenRect.top, origin.y + 10);
    EXPECT_EQ(info->screenRect.right - info->screenRect.left, 116);
    EXPECT_EQ(info->screenRect.bottom - info->screenRect.top, 20);
    EXPECT_EQ(info->text, u"Push");
    EXPECT_TRUE(info->visible);
    EXPECT_EQ(info->style & WS_BORDER, 0u);
    auto other = Info(hidden.Control->Handle);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->text, u"Сброс");
    EXPECT_FALSE(other->visible);
    EXPECT_NE(other->style & WS_BORDER, 0u);
}

TEST_F(ButtonTest, SetVisibleShowsForEveryValueButTheIntegerZero) {
    MainForm& main = MakeForm();
    Button button(main.Control);
    MakeButton(button);
    struct Case {
        const char* name;
        Value value;
        bool shown;
    };
    // Kind and value both count: an Integer 0 hides the window, whereas the text "0", Real 0.0 and
    // None show it.
    Case cases[] = {
        {"Integer 0", MakeInt(0), false},       {"Integer 5", MakeInt(5), true},
        {"Integer 0 again", MakeInt(0), false}, {"text 0", MakeText(WString(u"0")), true},
        {"Integer -1", MakeInt(-1), true},      {"empty text", MakeText(WString()), true},
        {"Real 0.0", MakeReal(0.0f), true},     {"None", Value(), true},
    };
    // Each case starts from the opposite state, so that a shown or hidden window is the entry's doing.
    for (Case& c : cases) {
        button.Control->SetShown(!c.shown);
        ControlElement::SetVisible(&button, &c.value, 1);
        EXPECT_EQ(Shown(button.Control), c.shown) << c.name;
    }
    EXPECT_EQ(button.Visible, 1) << "Visible is not changed";
}

TEST_F(ButtonTest, SetCaptionShowsTheValuesTextAndKeepsCaption) {
    MainForm& main = MakeForm();
    Button button(main.Control);
    MakeButton(button);
    struct Case {
        Value value;
        std::u16string text;
    };
    // Numbers are turned into text, and a value of kind None empties the window text.
    Case cases[] = {{MakeInt(12), u"12"},
                    {MakeReal(1.5f), u"1.5"},
                    {MakeText(WString(u"Клав.")), u"Клав."},
                    {Value(), u""}};
    for (Case& c : cases) {
        ControlElement::SetCaption(&button, &c.value, 0);
        EXPECT_EQ(Info(button.Control->Handle)->text, c.text);
    }
    // The entry changes the window alone, so from here on the window text and the Caption property
    // differ.
    EXPECT_EQ(U16(button.Caption), u"Push");
}

TEST_F(ButtonTest, KeyFocusMoveAndDoubleClickEvents) {
    MainForm& main = MakeForm();
    Label label(main.Control);
    EventLog log;
    label.OnKeyDown = log.Entry("keydown");
    label.OnKeyUp = log.Entry("keyup");
    label.OnFocus = log.Entry("focus");
    label.OnBlur = log.Entry("blur");
    label.OnMouseMove = log.Entry("move");
    label.OnDoubleClick = log.Entry("double");
    label.OnMouseDown = log.Entry("down");
    Build(label, 105, 115, 25, 10, 0xF0CAA6);
    DeliveryOn on;
    HWND window = label.Control->Handle;
    // SendMessageW returns after the window has handled the message, so the log is complete
    // without any waiting.
    SendMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
    SendMessageW(window, WM_KEYUP, VK_SPACE, 0);
    SendMessageW(window, WM_SETFOCUS, 0, 0);
    SendMessageW(window, WM_KILLFOCUS, 0, 0);
    // The move event carries the key flags of the message: MK_LBUTTON is 1 and MK_CONTROL is 8,
    // which gives the 9 expected below.
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(1, 1));
    // A double click raises its own event and no "down", although a handler for that is set as
    // well.
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(1, 1));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"keydown:Integer 13", "keyup:Integer 32", "focus:None",
                                                     "blur:None", "move:Integer 9", "double:None"}));
    // A press on the label reaches the label itself: the launcher's layout spot is a label.
    log.entries.clear();
    TapAt(window);
    // The entry is searched for instead of comparing the whole log, so other events raised by the
    // tap do not matter.
    EXPECT_NE(std::find(log.entries.begin(), log.entries.end(), "down:Integer 1"), log.entries.end());
}
