/*
 * Checks the main window widget alone, without a form, by sending it messages and looking at the
 * hooks, styles and pixels that result. Messages about a child control arrive at the parent and
 * are passed on to the child's own hooks, in some cases changed on the way. A close request or
 * WM_DESTROY shows its effect through PumpPending, which returns false when the quit message is
 * reached. As a second main window gets no handle, tests that loop over cases reset the screen
 * before making the next one.
 */
#include "ui/MainWindow.h"
#include "platform/ShellApi.h"
#include "tests/ui/ScreenTest.h"
#include "ui/ButtonWidget.h"
#include "ui/WatchWidget.h"

namespace {

class MainWindowTest : public ScreenTest {
protected:
    // Fails at once if an earlier main window is still there, since the new one would then have no
    // handle.
    MainWindow* Make(DWORD style = WS_VISIBLE) {
        auto* window = MakeWidget<MainWindow>(WString(u"Start"), style);
        EXPECT_NE(window->Handle, nullptr);
        return window;
    }
};

// Records every message a watch widget receives.
struct MessageProbe {
    std::vector<WatchedMessage> messages;
    // The hook keeps a pointer to this probe, so the probe must stay in place while messages can
    // still arrive. The message is copied because the argument is read only during the call.
    Hook* Entry() {
        return MakeHook(this, [](void* owner, void* argument) {
            static_cast<MessageProbe*>(owner)->messages.push_back(*static_cast<WatchedMessage*>(argument));
        });
    }
};

} // namespace

TEST_F(MainWindowTest, BorderStyleClearsStyleBitsAndSetsExtendedOnes) {
    struct Case {
        int16_t number;
        DWORD style;
        DWORD exStyle;
    };
    // Every case starts from WS_OVERLAPPEDWINDOW, 0x00CF0000. Number 1 clears WS_THICKFRAME,
    // 0x00040000, and leaves 0x00CB0000; number 0 clears the caption bits, 0x00C00000, as well and
    // leaves 0x000B0000. Numbers 8 and -1 are outside the range and change nothing, like 2.
    const Case cases[] = {
        {0, 0x000B0000, 0},    {1, 0x00CB0000, 0},    {2, 0x00CF0000, 0},   {3, 0x00C80000, 0x101},
        {4, 0x00C80000, 0x80}, {5, 0x00CC0000, 0x80}, {6, 0x000B0000, 0x1}, {7, 0x000F0000, 0},
        {8, 0x00CF0000, 0},    {-1, 0x00CF0000, 0},
    };
    for (const Case& c : cases) {
        PlatformTesting::ResetWindows();
        MainWindow* window = Make(WS_OVERLAPPEDWINDOW);
        window->ApplyBorderStyle(c.number);
        auto info = Info(window->Handle);
        ASSERT_TRUE(info) << "border style " << c.number;
        EXPECT_EQ(info->style, c.style) << std::hex << "border style " << c.number;
        EXPECT_EQ(info->exStyle, c.exStyle) << std::hex << "border style " << c.number;
    }
}

TEST_F(MainWindowTest, ASecondMainWindowGetsNoWindow) {
    MainWindow* first = Make();
    auto* second = MakeWidget<MainWindow>(WString(u"Second"), WS_VISIBLE);
    EXPECT_EQ(second->Handle, nullptr);
    // Calls on a widget without a window must do nothing; in particular they must not reach the
    // first window, whose text is checked below.
    second->SetText(WString(u"ignored"));
    second->Show();
    int mainWindows = 0;
    for (const auto& info : PlatformTesting::ListWindows())
        mainWindows += info.className == u"zuWindow" ? 1 : 0;
    EXPECT_EQ(mainWindows, 1);
    EXPECT_EQ(Info(first->Handle)->text, u"Start");
}

TEST_F(MainWindowTest, CloseVetoKeepsTheWindowOpenOtherwiseTheLoopEnds) {
    for (uint8_t veto : {1, 0}) {
        PlatformTesting::ResetWindows();
        MainWindow* window = Make();
        // Static, so that the lambda can read it without a capture; the hook has its owner pointer
        // as its sole other source of data.
        static uint8_t answer;
        answer = veto;
        // The argument points to a byte that the hook fills in; a value other than zero keeps the
        // window open.
        window->CloseHook =
            MakeHook(nullptr, [](void*, void* argument) { *static_cast<uint8_t*>(argument) = answer; });
        PostMessageW(window->Handle, WM_CLOSE, 0, 0);
        bool running = PlatformTesting::PumpPending();
        EXPECT_EQ(running, veto != 0) << "veto " << int(veto);
        EXPECT_EQ(IsWindow(window->Handle) != 0, veto != 0) << "veto " << int(veto);
    }
}

TEST_F(MainWindowTest, ActivationReportsZeroWhenActivatedAndOneWhenDeactivated) {
    MainWindow* window = Make();
    HookProbe probe;
    window->ActivateHook = probe.Integer();
    SendMessageW(window->Handle, WM_ACTIVATE, WA_ACTIVE, 0);
    SendMessageW(window->Handle, WM_ACTIVATE, WA_INACTIVE, 0);
    SendMessageW(window->Handle, WM_ACTIVATE, WA_CLICKACTIVE, 0);
    // The hook's number is the reverse of the message's: WA_ACTIVE and WA_CLICKACTIVE both give 0,
    // and WA_INACTIVE, itself 0, gives 1.
    EXPECT_EQ(probe.arguments, (std::vector<uintptr_t>{0, 1, 0}));
}

TEST_F(MainWindowTest, CommandsReachTheControlAsTheirNotificationCode) {
    MainWindow* window = Make();
    auto* button = MakeWidget<ButtonWidget>(window, WString(u"Push"));
    HookProbe probe;
    button->CommandHook = probe.Integer();
    auto command = [&](WORD code, HWND control) {
        // The notification code is in the high word. The low word's 7 is an arbitrary identifier:
        // the control is found by the handle in lParam.
        return SendMessageW(window->Handle, WM_COMMAND, MAKEWPARAM(7, code),
                            reinterpret_cast<LPARAM>(control));
    };
    EXPECT_EQ(command(BN_CLICKED, button->Handle), 0);
    EXPECT_EQ(probe.Calls(), 1u);
    EXPECT_EQ(command(5, button->Handle), 0);
    EXPECT_EQ(command(BN_CLICKED, nullptr), 0) << "a command without a control is swallowed";
    // Still 1, so neither code 5 nor the command without a control called the hook.
    EXPECT_EQ(probe.Calls(), 1u);
}

TEST_F(MainWindowTest, BothScrollMessagesReachTheControlAsHorizontalScrolls) {
    MainWindow* window = Make();
    auto* watch = MakeWidget<WatchWidget>(window);
    MessageProbe probe;
    watch->MessageHook = probe.Entry();
    for (UINT message : {WM_VSCROLL, WM_HSCROLL}) {
        probe.messages.clear();
        WPARAM wParam = MAKEWPARAM(SB_THUMBTRACK, 33);
        SendMessageW(window->Handle, message, wParam, reinterpret_cast<LPARAM>(watch->Handle));
        ASSERT_EQ(probe.messages.size(), 1u) << "message " << message;
        // A vertical scroll arrives as a horizontal one, so the control has one message to handle.
        // The scroll code and position stay as sent, while the control's handle in lParam is
        // replaced by 0.
        EXPECT_EQ(probe.messages[0].message, static_cast<UINT>(WM_HSCROLL));
        EXPECT_EQ(probe.messages[0].wParam, wParam);
        EXPECT_EQ(probe.messages[0].lParam, 0);
    }
}

TEST_F(MainWindowTest, BackgroundIsPaintedWithTheWidgetsOwnColour) {
    MainWindow* window = Make();
    window->MoveTo(0, 0);
    window->ResizeTo(50, 50);
    window->SetColor(0x00F0CAA6);
    window->Invalidate();
    PlatformTesting::PumpPending();
    // A colour number holds blue, green and red from the high byte down: F0 is 240, CA is 202 and
    // A6 is 166, so RGB takes them in reverse.
    EXPECT_EQ(PlatformTesting::ScreenPixel(25, 25), RGB(166, 202, 240));
    // The last column of the top row, which shows that the fill reaches the window's edge.
    EXPECT_EQ(PlatformTesting::ScreenPixel(49, 0), RGB(166, 202, 240));
}

TEST_F(MainWindowTest, DestroyPostsTheQuitMessage) {
    MainWindow* window = Make();
    EXPECT_EQ(SendMessageW(window->Handle, WM_DESTROY, 0, 0), 0);
    EXPECT_FALSE(PlatformTesting::PumpPending());
    EXPECT_TRUE(IsWindow(window->Handle)) << "the message alone destroys no window";
}

TEST_F(MainWindowTest, AGivenIconServesAsBothIcons) {
    MainWindow* window = Make();
    HICON icon = nullptr;
    ExtractIconExW(u"startshell.exe", 0, &icon, nullptr, 1);
    ASSERT_NE(icon, nullptr);
    window->SetIcons(icon);
    EXPECT_EQ(window->LargeIcon, icon);
    // WM_SETICON returns the icon it replaces, so passing 0 reads the current one and also removes
    // it.
    EXPECT_EQ(SendMessageW(window->Handle, WM_SETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(icon));
    EXPECT_EQ(SendMessageW(window->Handle, WM_SETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(icon));
}
