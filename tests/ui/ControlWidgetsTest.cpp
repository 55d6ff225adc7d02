/*
 * Checks the widgets that wrap the platform's standard controls: the window each one creates, and
 * the hooks it calls when its control reports something. Controls send their notifications to the
 * parent, and the main window passes them back to the widget concerned. The tests therefore either
 * tap a control or send the notification to the main window themselves, then look at the arguments
 * a HookProbe has gathered. Every test starts with a fresh main window, made in SetUp, as the
 * parent of its controls.
 */
#include "platform/CommCtrl.h"
#include "tests/ui/ScreenTest.h"
#include "ui/ButtonWidget.h"
#include "ui/CheckBoxWidget.h"
#include "ui/EditWidget.h"
#include "ui/GroupBoxWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/MainWindow.h"
#include "ui/MemoWidget.h"
#include "ui/ProgressWidget.h"
#include "ui/RadioButtonWidget.h"
#include "ui/ScrollBarWidget.h"
#include "ui/StaticWidget.h"
#include "ui/UpDownWidget.h"
#include "ui/WatchWidget.h"

#include <functional>

namespace {

class ControlWidgetsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        main = MakeWidget<MainWindow>(WString(u"Start"), WS_VISIBLE);
        main->MoveTo(0, 0);
        main->ResizeTo(320, 320);
    }
    // A shown child at the given place.
    template <class Kind>
    Kind* Place(Kind* widget, int x, int y, int width, int height) {
        // Widgets are created without WS_VISIBLE, so a control that is to be tapped needs a place,
        // a size and a call of Show first.
        widget->MoveTo(x, y);
        widget->ResizeTo(width, height);
        widget->Show();
        return widget;
    }
    // Sends what the main window reflects to the control that reported the command.
    void Report(Widget* control, WORD code) {
        // The high word holds the notification code and lParam the control's window. The
        // identifier in the low word is 1 for every control, so the handle alone tells them apart.
        SendMessageW(main->Handle, WM_COMMAND, MAKEWPARAM(1, code),
                     reinterpret_cast<LPARAM>(control->Handle));
    }
    void Scroll(Widget* control, WORD code, WORD position = 0) {
        // The low word is the scroll code and the high word the thumb position. WM_VSCROLL serves
        // here for horizontal bars as well.
        SendMessageW(main->Handle, WM_VSCROLL, MAKEWPARAM(code, position),
                     reinterpret_cast<LPARAM>(control->Handle));
    }

    MainWindow* main = nullptr;
};

} // namespace

TEST_F(ControlWidgetsTest, EachKindCreatesItsControlWithItsStyleAndText) {
    const WString caption(u"Cap");
    struct Case {
        const char* kind;
        std::function<Widget*()> make;
        std::u16string className;
        DWORD style;
        std::u16string text;
    };
    // Each entry holds a function instead of a widget, because the main window must exist as the
    // parent and the control is to be created in its own pass of the loop.
    const Case cases[] = {
        {"button", [&] { return MakeWidget<ButtonWidget>(main, caption); }, u"BUTTON", BS_PUSHBUTTON, u"Cap"},
        {"radio", [&] { return MakeWidget<RadioButtonWidget>(main, caption); }, u"BUTTON", BS_AUTORADIOBUTTON,
         u"Cap"},
        {"check", [&] { return MakeWidget<CheckBoxWidget>(main, caption); }, u"BUTTON", BS_AUTOCHECKBOX,
         u"Cap"},
        {"group", [&] { return MakeWidget<GroupBoxWidget>(main, caption); }, u"BUTTON", BS_GROUPBOX, u"Cap"},
        {"static", [&] { return MakeWidget<StaticWidget>(main, caption); }, u"STATIC", SS_LEFT, u"Cap"},
        {"watch", [&] { return MakeWidget<WatchWidget>(main); }, u"STATIC", SS_LEFT, u"none"},
        {"edit", [&] { return MakeWidget<EditWidget>(main, caption); }, u"EDIT", ES_AUTOHSCROLL, u"Cap"},
        {"memo", [&] { return MakeWidget<MemoWidget>(main, ES_AUTOVSCROLL); }, u"EDIT",
         ES_AUTOVSCROLL | ES_MULTILINE, u""},
        // Created with WS_VSCROLL, an empty list takes its scroll bar away and the style bit with it.
        {"list", [&] { return MakeWidget<ListBoxWidget>(main); }, u"LISTBOX",
         LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, u""},
        {"scroll", [&] { return MakeWidget<ScrollBarWidget>(main, SBS_VERT); }, u"SCROLLBAR", SBS_VERT, u""},
        {"progress", [&] { return MakeWidget<ProgressWidget>(main, PBS_SMOOTH | PBS_VERTICAL); },
         u"msctls_progress32", PBS_SMOOTH | PBS_VERTICAL, u""},
        {"updown", [&] { return MakeWidget<UpDownWidget>(main, UDS_HORZ); }, u"msctls_updown32", UDS_HORZ,
         u""},
    };
    for (const Case& c : cases) {
        Widget* widget = c.make();
        auto info = Info(widget->Handle);
        ASSERT_TRUE(info) << c.kind;
        EXPECT_EQ(info->className, c.className) << c.kind;
        // The whole style is compared, not single bits, so an unexpected extra style fails too;
        // WS_VISIBLE, for one, must be missing.
        EXPECT_EQ(info->style, c.style | WS_CHILD | WS_TABSTOP) << std::hex << c.kind;
        EXPECT_EQ(info->text, c.text) << c.kind;
        EXPECT_EQ(info->parent, main->Handle) << c.kind;
        EXPECT_EQ(widget->Parent, main) << c.kind;
    }
}

TEST_F(ControlWidgetsTest, ATapOnAButtonCallsTheCommandHookOnce) {
    auto* push = Place(MakeWidget<ButtonWidget>(main, WString(u"Push")), 10, 10, 80, 20);
    auto* check = Place(MakeWidget<CheckBoxWidget>(main, WString(u"Check")), 10, 40, 80, 20);
    auto* radio = Place(MakeWidget<RadioButtonWidget>(main, WString(u"Radio")), 10, 70, 80, 20);
    // Check box and radio button are handled through ButtonWidget, whose CommandHook they share.
    for (ButtonWidget* button : std::initializer_list<ButtonWidget*>{push, check, radio}) {
        HookProbe probe;
        button->CommandHook = probe.Integer();
        TapAt(button->Handle);
        EXPECT_EQ(probe.Calls(), 1u);
        Report(button, 5); // another notification than a click
        EXPECT_EQ(probe.Calls(), 1u);
        // The probe ends with this pass of the loop while the widget lives on, so the hook must
        // not keep pointing to it.
        button->CommandHook = nullptr;
    }
    // The automatic styles let the control set its own mark: one tap checks it, and the
    // notification sent by Report does not change that.
    EXPECT_EQ(SendMessageW(check->Handle, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(radio->Handle, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ControlWidgetsTest, EditsReportChangesOfTheirText) {
    auto* edit = MakeWidget<EditWidget>(main, WString(u""));
    auto* memo = MakeWidget<MemoWidget>(main, 0);
    HookProbe editProbe;
    HookProbe memoProbe;
    edit->ChangeHook = editProbe.Integer();
    memo->ChangeHook = memoProbe.Integer();
    // Both controls get one change and one focus notification. One call for each probe means that
    // the focus notification is ignored and neither control sets off the other's hook.
    for (Widget* control : {static_cast<Widget*>(edit), static_cast<Widget*>(memo)}) {
        Report(control, EN_CHANGE);
        Report(control, EN_SETFOCUS);
    }
    EXPECT_EQ(editProbe.Calls(), 1u);
    EXPECT_EQ(memoProbe.Calls(), 1u);
}

TEST_F(ControlWidgetsTest, MemoSelection) {
    auto* memo = MakeWidget<MemoWidget>(main, 0);
    memo->SetText(WString(u"abc\r\ndef"));
    // Positions count from 0, and a line break takes two characters. From 1 up to 6, "abc\r\ndef"
    // yields "bc\r\nd", which is 5 long.
    SendMessageW(memo->Handle, EM_SETSEL, 1, 6);
    EXPECT_EQ(memo->SelectionStart(), 1);
    EXPECT_EQ(memo->SelectionLength(), 5);
    EXPECT_EQ(U16(memo->SelectedText()), u"bc\r\nd");
    // The start stays at 1 and only the end moves, so the replacement below affects "bc" and
    // leaves the line break alone.
    memo->SetSelectionLength(2);
    EXPECT_EQ(U16(memo->SelectedText()), u"bc");
    memo->ReplaceSelection(WString(u"XY"));
    EXPECT_EQ(U16(memo->ReadWindowText()), u"aXY\r\ndef");
    EXPECT_EQ(memo->Lines->Count(), 2);
}

TEST_F(ControlWidgetsTest, AUsersSelectionInAListBoxCallsTheCommandHookAndSettingItDoesNot) {
    auto* list = Place(MakeWidget<ListBoxWidget>(main), 10, 10, 100, 100);
    for (const char16_t* line : {u"one", u"two", u"three"})
        list->Lines->AddLine(WString(line));
    HookProbe probe;
    list->CommandHook = probe.Integer();
    // Selecting by message sends no notification to the parent. It also puts the selection on row
    // 1, so that the tap below makes a real change.
    SendMessageW(list->Handle, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(probe.Calls(), 0u);
    auto info = Info(list->Handle);
    ASSERT_TRUE(info);
    // Three pixels below the top edge lies the first row, hence the selection 0 at the end.
    PlatformTesting::Tap(info->screenRect.left + 20, info->screenRect.top + 3);
    EXPECT_EQ(probe.Calls(), 1u);
    EXPECT_EQ(SendMessageW(list->Handle, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(ControlWidgetsTest, ScrollBarMovesByTheScrollCodeAndReportsWithMin) {
    struct Case {
        WORD code;
        WORD thumb;
        int32_t start;
        int32_t reported;
    };
    // The control itself runs from 0 to Max - Min, here 100, and Min is added in the report: a
    // line up from 10 gives 9 and reports 14. A page is 32, so 40 goes to 8 and reports 13. SB_TOP
    // and SB_BOTTOM move by one line like the arrows. The last two cases are held at the ends: 10
    // - 32 becomes 0 and 90 + 32 becomes 100.
    const Case cases[] = {
        {SB_LINEUP, 0, 10, 14},   {SB_LINEDOWN, 0, 10, 16},    {SB_PAGEUP, 0, 40, 13},
        {SB_PAGEDOWN, 0, 10, 47}, {SB_THUMBTRACK, 70, 10, 75}, {SB_THUMBPOSITION, 3, 10, 8},
        {SB_TOP, 0, 10, 14},      {SB_BOTTOM, 0, 10, 16},      {SB_ENDSCROLL, 0, 10, 15},
        {SB_PAGEUP, 0, 10, 5},    {SB_PAGEDOWN, 0, 90, 105},
    };
    auto* bar = MakeWidget<ScrollBarWidget>(main, SBS_HORZ);
    bar->Min = 5;
    bar->Max = 105;
    // Min and Max are plain fields, so the range is set after both have their values.
    bar->SetRange();
    HookProbe positions;
    HookProbe ends;
    bar->PositionHook = positions.Integer();
    bar->EndScrollHook = ends.Integer();
    for (const Case& c : cases) {
        // Bar and probes serve all cases, so the arguments of the previous case must go first.
        positions.arguments.clear();
        ends.arguments.clear();
        SetScrollPos(bar->Handle, SB_CTL, c.start, FALSE);
        Scroll(bar, c.code, c.thumb);
        EXPECT_EQ(positions.arguments, std::vector<uintptr_t>{static_cast<uintptr_t>(c.reported)})
            << "code " << c.code << " from " << c.start;
        // The end hook is called for SB_ENDSCROLL alone and gets the control's own position, 10,
        // while the position hook gets 15 for the same message.
        EXPECT_EQ(ends.arguments, c.code == SB_ENDSCROLL
                                      ? std::vector<uintptr_t>{static_cast<uintptr_t>(c.start)}
                                      : std::vector<uintptr_t>{});
    }
    // The last case stopped at the end of the range. GetPosition gives the control's 100, without
    // the Min contained in the reported 105.
    EXPECT_EQ(bar->GetPosition(), 100);
}

TEST_F(ControlWidgetsTest, UpDownReportsTheNewPosition) {
    auto* arrows = MakeWidget<UpDownWidget>(main, 0);
    HookProbe probe;
    arrows->PositionHook = probe.Integer();
    // The up-down control reports the position from the message unchanged, with nothing added.
    Scroll(arrows, SB_THUMBPOSITION, 12);
    EXPECT_EQ(probe.arguments, std::vector<uintptr_t>{12});
}
