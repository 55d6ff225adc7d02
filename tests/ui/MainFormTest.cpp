/*
 * Checks the main form from creation to destruction: the window its properties produce, when its
 * events are delivered, how a close request is answered and what remains after the form is gone.
 * Each test makes the form through the fixture, either complete or with properties only, so that
 * links can be set before CreateControl. Events are ignored until a test turns delivery on. Just
 * one main window can exist at a time, recorded in FirstMainWindow, so a test that makes several
 * forms in turn has to clear it.
 */
#include "tests/ui/ElementTest.h"

namespace {

using MainFormTest = ElementTest;

// Tells a loop ended by the timer from one ended by Close, since both end through a quit message.
bool watchdogFired = false;

// Ends a message loop that would otherwise run on, so that a failure shows as a failed check and
// not as a hanging test.
void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
    watchdogFired = true;
    PostQuitMessage(0);
}

} // namespace

TEST_F(MainFormTest, TheLaunchersFormHasNoCaptionABorderAndItsPlace) {
    MainForm& main = MakeForm(7);
    auto info = Info(main.Control->Handle);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->className, u"zuWindow");
    // Border style 7 leaves 0x000F0000 and the form's border adds WS_BORDER, 0x00800000.
    // WS_DLGFRAME is absent, and without it there is no caption.
    EXPECT_EQ(info->style, static_cast<DWORD>(0x008F0000 | WS_VISIBLE)) << std::hex << info->style;
    EXPECT_EQ(info->text, u"Start");
    EXPECT_TRUE(info->visible);
    EXPECT_EQ(info->screenRect.left, 0);
    EXPECT_EQ(info->screenRect.top, 0);
    EXPECT_EQ(info->screenRect.right, 320);
    EXPECT_EQ(info->screenRect.bottom, 320);
    EXPECT_EQ(FirstMainWindow, main.Control->Handle);
    // Creating the form enters it in the start list, which the fixture emptied beforehand.
    EXPECT_EQ(StartList.count, 1);
    EXPECT_EQ(main.Border, 1);
    // The window shows the program file's own icon: setting another hands back the one it had.
    auto* window = static_cast<MainWindow*>(main.Control);
    ASSERT_NE(window->LargeIcon, nullptr);
    ASSERT_NE(window->SmallIcon, nullptr);
    HWND handle = window->Handle;
    EXPECT_EQ(SendMessageW(handle, WM_SETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(window->LargeIcon));
    EXPECT_EQ(SendMessageW(handle, WM_SETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(window->SmallIcon));
}

TEST_F(MainFormTest, BorderStyleZeroKeepsTheSystemsPlacement) {
    PrepareForm(0);
    form->Left = 50;
    form->Top = 60;
    form->Width = 70;
    form->Height = 80;
    form->Visible = 0;
    form->CreateControl();
    auto info = Info(form->Control->Handle);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->style, static_cast<DWORD>(WS_VISIBLE | WS_BORDER)) << std::hex << info->style;
    EXPECT_TRUE(info->visible) << "the form is shown whatever Visible says";
    // The system's own choice isn't known here, so the check is just that the pair differs from
    // the one asked for; a single coordinate may match by chance.
    EXPECT_FALSE(info->screenRect.left == 50 && info->screenRect.top == 60);
    EXPECT_FALSE(info->screenRect.right - info->screenRect.left == 70 &&
                 info->screenRect.bottom - info->screenRect.top == 80);
}

TEST_F(MainFormTest, ASecondFormGetsNoWindowAndLeavesTheFirstMainWindow) {
    MainForm& first = MakeForm();
    MainForm second;
    // The first form still holds the place of main window, so this one gets a widget without a
    // handle.
    second.CreateControl();
    EXPECT_EQ(second.Control->Handle, nullptr);
    EXPECT_EQ(FirstMainWindow, first.Control->Handle);
}

TEST_F(MainFormTest, EventsGoNowhereDuringConstructionAndReachTheirTargetsAfterTheStart) {
    EventLog log;
    PrepareForm(7);
    form->OnStart = log.Entry("start");
    form->OnResize = log.Entry("resize");
    form->OnActivate = log.Entry("activate");
    form->OnDeactivate = log.Entry("deactivate");
    form->CreateControl();
    // Posted messages are handled too before the log is checked, so none of them can arrive later,
    // once delivery is on.
    PlatformTesting::PumpPending();
    EXPECT_TRUE(log.entries.empty());

    DeliveryOn on;
    // Raises the start event; the messages sent below then account for the other three entries in
    // order.
    FireStartList();
    HWND window = form->Control->Handle;
    SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(320, 320));
    SendMessageW(window, WM_ACTIVATE, WA_INACTIVE, 0);
    SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"start:None", "resize:None", "deactivate:None", "activate:None"}));
}

TEST_F(MainFormTest, KeepOpenLinkVetoesACloseRequest) {
    struct Case {
        const char* name;
        bool linked;
        int32_t answer;
        bool staysOpen;
    };
    const Case cases[] = {
        {"no link", false, 0, false},
        {"link yielding 1", true, 1, true},
        {"link yielding 7", true, 7, true},
        {"link yielding 0", true, 0, false},
    };
    for (const Case& c : cases) {
        // Repeats the fixture's reset for each case, because a new form gets no window while an
        // earlier one is registered.
        PlatformTesting::ResetWindows();
        ClearStartList();
        FirstMainWindow = nullptr;
        Source keepOpen;
        keepOpen.value = MakeInt(c.answer);
        MainForm& main = MakeForm();
        main.KeepOpenLink = c.linked ? keepOpen.Entry() : nullptr;
        DeliveryOn on;
        PostMessageW(main.Control->Handle, WM_CLOSE, 0, 0);
        // PumpPending returns false once it meets the quit message, so its result matches
        // staysOpen. An answer of 7 keeps the window just as 1 does.
        EXPECT_EQ(PlatformTesting::PumpPending(), c.staysOpen) << c.name;
        EXPECT_EQ(IsWindow(main.Control->Handle) != 0, c.staysOpen) << c.name;
        EXPECT_EQ(keepOpen.pulls, c.linked ? 1 : 0) << c.name;
        // The form's link points into keepOpen, which ends with this pass, so the form is
        // destroyed first.
        form.reset();
    }
}

TEST_F(MainFormTest, CloseFromTheStartEventEndsTheMessageLoopAndLeavesTheWindow) {
    MainForm& main = MakeForm();
    Recorder starter;
    starter.reaction = [&](Value*) {
        Value none;
        MainForm::Close(&main, &none, 3);
    };
    main.OnStart = starter.Entry();
    watchdogFired = false;
    // A timer without a window calls the function from the message loop, after five seconds if
    // Close has not ended it by then.
    SetTimer(nullptr, 0, 5000, &Watchdog);
    RunScheme(&main);
    EXPECT_FALSE(watchdogFired) << "the loop ended only by the watchdog";
    EXPECT_EQ(starter.Count(), 1u);
    EXPECT_TRUE(IsWindow(main.Control->Handle));
}

TEST_F(MainFormTest, DestroyingTheFormSwitchesDeliveryOff) {
    Recorder resized;
    MainForm& main = MakeForm();
    main.OnResize = resized.Entry();
    // Saved now because main refers to a destroyed object after the reset.
    HWND window = main.Control->Handle;
    CurrentDispatch = FireLink;
    form.reset();
    EXPECT_EQ(CurrentDispatch, &IgnoreLink);
    // Delivery is turned on again, so that silence below proves the window is detached from the
    // form and not merely that links are ignored.
    CurrentDispatch = FireLink;
    SendMessageW(window, WM_SIZE, 0, 0);
    SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
    CurrentDispatch = IgnoreLink;
    EXPECT_EQ(resized.Count(), 0u) << "the window no longer reaches the destroyed form";
}
