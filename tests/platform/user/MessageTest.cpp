/*
 * Exercises window messaging and window bookkeeping through the Win32 calls: sending against
 * posting, subclassing, the message loop and its end, class registration, creation, extra bytes,
 * destruction and key translation. The tests make windows, often clear MessageLog so that traffic
 * from creation does not count, then compare what MessagesOf or the log holds with an exact
 * sequence. A posted message reaches a procedure only when the queue is drained, by PumpPending or
 * a GetMessageW loop, so the order of clearing, sending and pumping is part of what is checked.
 * SubclassProc shares previousProc and subclassSaw with the test that installs it, which sets both
 * up first.
 */
#include "platform/WinBase.h"
#include "tests/support/WindowHarness.h"

namespace {

using MessageTest = WindowTest;

// The first procedure of a subclassing chain: logs, then hands every message to the one before it.
WNDPROC previousProc = nullptr;
// Outlives a single test, so the test that reads it has to clear it first.
std::vector<UINT> subclassSaw;

// WM_USER + 7 is answered here and goes no further: the answer is 70 plus the window's
// GWL_USERDATA, so a stored 5 gives 75. Other messages go on to previousProc, which must already
// hold the replaced procedure.
LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before the early return, so the message answered here shows up in the list as well.
    subclassSaw.push_back(message);
    if (message == WM_USER + 7)
        return 70 + static_cast<LRESULT>(GetWindowLongW(window, GWL_USERDATA));
    return CallWindowProcW(previousProc, window, message, wParam, lParam);
}

} // namespace

TEST_F(MessageTest, SendRunsTheProcedureAtOnceWhilePostedMessagesWaitForTheQueue) {
    HWND window = TopLevel(0, 0, 100, 100);
    // Drops what creating the window logged, because the unfiltered MessagesOf below expects
    // exactly one message.
    MessageLog().clear();
    PostMessageW(window, WM_USER + 1, 0, 0);
    SendMessageW(window, WM_USER + 2, 0, 0);
    EXPECT_EQ(MessagesOf(window), (std::vector<UINT>{WM_USER + 2}));
    // The message posted first is delivered only here, which is why it comes second in the log.
    PlatformTesting::PumpPending();
    // The filter keeps whatever else pumping delivers out of the comparison.
    EXPECT_EQ(MessagesOf(window, {WM_USER + 1, WM_USER + 2}), (std::vector<UINT>{WM_USER + 2, WM_USER + 1}));
}

TEST_F(MessageTest, SubclassingPutsTheNewProcedureFirstAndChainsToTheClassProcedure) {
    HWND window = TopLevel(0, 0, 100, 100);
    subclassSaw.clear();
    // The call installs SubclassProc and returns the procedure it replaces. Nothing may send the
    // window a message between the two steps, or the subclass would forward it to a null or stale
    // previousProc.
    previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
    SetWindowLongW(window, GWL_USERDATA, 5);
    MessageLog().clear();
    EXPECT_EQ(SendMessageW(window, WM_USER + 7, 0, 0), 75) << "answered by the subclass alone";
    SetWindowTextW(window, u"Start");
    // SetWindowTextW arrives as a sent WM_SETTEXT, so both lists have it without any pumping. The
    // comparison is exact: an extra message from either call would fail the test.
    EXPECT_EQ(subclassSaw, (std::vector<UINT>{WM_USER + 7, WM_SETTEXT}));
    EXPECT_EQ(MessagesOf(window), (std::vector<UINT>{WM_SETTEXT})) << "passed on to the class procedure";
    WCHAR text[16] = {};
    // The count leaves out the terminating null, so "Start" gives 5 in the buffer of 16.
    EXPECT_EQ(GetWindowTextW(window, text, 16), 5);
    EXPECT_EQ(std::u16string(text), u"Start");
    EXPECT_EQ(GetWindowTextLengthW(window), 5);
    // With GWL_WNDPROC the plain call has to give back the whole function address, unlike at a
    // byte offset into the extra bytes, where it covers four bytes.
    EXPECT_EQ(GetWindowLongW(window, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&SubclassProc));
}

TEST_F(MessageTest, CloseDestroysTheWindowAndTheQuitPostedOnDestroyEndsTheLoop) {
    HWND window = TopLevel(0, 0, 100, 100);
    // Nothing else in this test posts a quit. The 3 given here comes back as the wParam of
    // WM_QUIT.
    ReactTo(window, [](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_DESTROY)
            PostQuitMessage(3);
        return false;
    });
    // Starts the whole sequence: the default answer to WM_CLOSE destroys the window, WM_DESTROY
    // posts the quit, and GetMessageW then returns 0.
    PostMessageW(window, WM_CLOSE, 0, 0);
    MSG msg;
    int dispatched = 0;
    // GetMessageW fills msg even when it returns 0, so msg can be examined after the loop. The
    // limit of 10 stops a loop that keeps getting other messages; the WM_QUIT check then fails
    // instead of the run hanging.
    while (GetMessageW(&msg, nullptr, 0, 0) != 0 && dispatched < 10) {
        DispatchMessageW(&msg);
        ++dispatched;
    }
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(MessagesOf(window, {WM_CLOSE, WM_DESTROY, WM_NCDESTROY}),
              (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(MessageTest, GetMessageOnTheHeadlessDisplayWithNothingToWaitForEndsAsIfQuit) {
    TopLevel(0, 0, 100, 100);
    MSG msg;
    // Captures stderr around the single call, so that the notice can be checked for its prefix and
    // for being exactly one line long.
    testing::internal::CaptureStderr();
    // No timer is set and no quit is posted, so a blocking wait could last for ever. The call has
    // to return FALSE with WM_QUIT filled in, just as after PostQuitMessage.
    BOOL result = GetMessageW(&msg, nullptr, 0, 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_NE(said.find("startshell: "), std::string::npos);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

TEST_F(MessageTest, ClassNamesIgnoreCaseAndASecondRegistrationFails) {
    WNDCLASSW again{};
    again.lpfnWndProc = DefWindowProcW;
    // Relies on LoggedWindow being registered before the test body runs; each spelling has to
    // collide with it. The last error is reset in each round so that a code left by the round
    // before cannot pass for a new one.
    for (const char16_t* name : {u"LoggedWindow", u"LOGGEDWINDOW", u"loggedwindow"}) {
        again.lpszClassName = name;
        SetLastError(0);
        EXPECT_EQ(RegisterClassW(&again), 0)
            << "registering " << testing::PrintToString(std::u16string(name));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    }
    // A fourth spelling finds the class too. The window then keeps the class in use, which the
    // next check depends on.
    HWND window =
        CreateWindowExW(0, u"LOGGEDwindow", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(IsWindow(window));
    SetLastError(0);
    EXPECT_FALSE(UnregisterClassW(u"loggedWINDOW", nullptr)) << "a window of the class still exists";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClassW(u"loggedWINDOW", nullptr));
    // The struct still holds the lower-case name from the last round of the loop and
    // DefWindowProcW as its procedure, so this puts a different class under the old name.
    EXPECT_NE(RegisterClassW(&again), 0) << "free again once unregistered";
    SetLastError(0);
    EXPECT_FALSE(UnregisterClassW(u"NoSuchClass", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
}

TEST_F(MessageTest, CreateWindowExWTellsAMissingClassFromAMissingParent) {
    // All rows ask for WS_CHILD and differ in what is missing. The first lacks both a class and a
    // parent and expects the class error, so the class has to be looked up before the parent is
    // checked.
    const struct {
        const char* name;
        const char16_t* className;
        HWND parent;
        DWORD error;
    } cases[] = {
        {"unknown class", u"NoSuchClass", nullptr, ERROR_CLASS_DOES_NOT_EXIST},
        {"child without a parent", u"LoggedWindow", nullptr, ERROR_TLW_WITH_WSCHILD},
        {"child of a window that does not exist", u"LoggedWindow", reinterpret_cast<HWND>(0x7777),
         ERROR_INVALID_WINDOW_HANDLE},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(
            CreateWindowExW(0, c.className, u"", WS_CHILD, 0, 0, 10, 10, c.parent, nullptr, nullptr, nullptr),
            nullptr)
            << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
}

TEST_F(MessageTest, CreationSendsNcCreateCreateAndSizeWithTheCreateStruct) {
    // Only its address matters: lpCreateParams must carry that pointer unchanged to WM_CREATE.
    int param = 0;
    HWND parent = TopLevel(0, 0, 200, 200);
    CREATESTRUCTW seen{};
    std::u16string seenName;
    // Runs while CreateWindowExW is still working, before the child's handle is known, hence the
    // nullptr. The parent already exists, so the WM_CREATE recorded is the child's. The name is
    // copied into a string of its own because the struct holds just a pointer, which need not
    // outlast the message.
    ReactTo(nullptr, [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
        if (message == WM_CREATE) {
            seen = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
            seenName = seen.lpszName;
        }
        return false;
    });
    // For a child window the menu argument carries the control identifier, here 42, which
    // GetDlgItem, GetDlgCtrlID and GWL_ID must all agree on.
    HWND child = CreateWindowExW(0, u"LoggedWindow", u"Hi", WS_CHILD, 5, 6, 70, 80, parent,
                                 reinterpret_cast<HMENU>(42), nullptr, &param);
    EXPECT_EQ(MessagesOf(child, {WM_NCCREATE, WM_CREATE, WM_SIZE}),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE}));
    EXPECT_EQ(seen.lpCreateParams, &param);
    EXPECT_EQ(seen.hwndParent, parent);
    EXPECT_EQ((std::vector<int>{seen.x, seen.y, seen.cx, seen.cy}), (std::vector<int>{5, 6, 70, 80}));
    EXPECT_EQ(seenName, u"Hi");
    EXPECT_EQ(GetDlgItem(parent, 42), child);
    EXPECT_EQ(GetDlgCtrlID(child), 42);
    EXPECT_EQ(GetWindowLongW(child, GWL_ID), 42);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_FALSE(IsWindowVisible(child)) << "created without WS_VISIBLE";
}

TEST_F(MessageTest, DefaultPlacementCoversTheScreenForATopLevelWindowAndNothingForAChild) {
    HWND top = CreateWindowExW(0, u"LoggedWindow", u"", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExW(0, u"LoggedWindow", u"", WS_CHILD | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, top, nullptr, nullptr, nullptr);
    SIZE screen = PlatformTesting::ScreenSize();
    RECT rect{};
    GetWindowRect(top, &rect);
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<LONG>{0, 0, screen.cx, screen.cy}));
    // GetWindowRect answers in screen coordinates. An empty child at its parent's origin reads as
    // four zeros here because the frameless parent starts at the corner of the screen.
    GetWindowRect(child, &rect);
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<LONG>{0, 0, 0, 0}));
}

TEST_F(MessageTest, ExtraBytesAreAddressedByByteOffsetWithTheSizeOfTheCall) {
    WNDCLASSW withExtra{};
    withExtra.lpfnWndProc = DefWindowProcW;
    // Twelve bytes are offsets 0 to 11: a four-byte long fits at offsets up to 8, an eight-byte
    // pointer at offsets up to 4.
    withExtra.cbWndExtra = 12;
    withExtra.lpszClassName = u"WithExtra";
    ASSERT_NE(RegisterClassW(&withExtra), 0);
    HWND window = CreateWindowExW(0, u"WithExtra", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetWindowLongW(window, 8), 0) << "extra bytes start zeroed";
    SetWindowLongW(window, 8, 0x11111111);
    // Returns the old value, 0, since bytes 4 to 7 have not been written yet.
    EXPECT_EQ(SetWindowLongW(window, 4, -2), 0);
    EXPECT_EQ(GetWindowLongW(window, 8), 0x11111111) << "a long at 4 ends before 8";
    EXPECT_EQ(GetWindowLongW(window, 4), -2) << "a long reads back sign-extended";
    auto pointer = reinterpret_cast<LONG_PTR>(&withExtra);
    // Writes bytes 0 to 7 and returns what they held: zeros in the low half and the -2 stored at
    // offset 4 in the high half, that is 0xFFFFFFFE00000000. The cast to uint32_t drops the sign
    // extension before the shift. This counts on a little-endian machine with 64-bit pointers.
    EXPECT_EQ(SetWindowLongPtrW(window, 0, pointer), static_cast<LONG_PTR>(static_cast<uint32_t>(-2)) << 32);
    EXPECT_EQ(GetWindowLongPtrW(window, 0), pointer) << "a pointer-wide long keeps the whole address";
    EXPECT_EQ(GetWindowLongW(window, 8), 0x11111111);
    // 9 + 4 = 13 and 12 + 4 = 16 both pass the end at 12. A return of 0 could also be a valid old
    // value, so the last error is what shows the failure.
    for (int index : {9, 12}) {
        SetLastError(0);
        EXPECT_EQ(SetWindowLongW(window, index, 1), 0) << index << " leaves no room for a long";
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    }
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtrW(window, 8), 0) << "eight bytes from 8 run past the twelve";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    // Negative indices address the window's own fields, not the extra bytes. Setting WS_DISABLED
    // in the style has to be enough for IsWindowEnabled to report false, without a call to
    // EnableWindow.
    SetWindowLongW(window, GWL_STYLE, WS_BORDER | WS_DISABLED);
    SetWindowLongW(window, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE), WS_BORDER | WS_DISABLED);
    EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE), WS_EX_TOOLWINDOW);
    EXPECT_FALSE(IsWindowEnabled(window));
}

TEST_F(MessageTest, DestroyingAParentTellsTheWholeTreeWmDestroyBeforeAnyWindowWmNcDestroy) {
    HWND parent = TopLevel(0, 0, 100, 100);
    HWND child = Child(parent, 0, 0, 10, 10);
    HWND grandchild = Child(child, 0, 0, 5, 5);
    // A second branch shows whether the subtree of child is finished before its sibling has its
    // turn.
    HWND sibling = Child(parent, 20, 0, 10, 10);
    MessageLog().clear();
    EXPECT_TRUE(DestroyWindow(parent));
    // MessagesOf looks at one window, so the order across the four windows is taken from the log
    // itself.
    std::vector<std::pair<HWND, UINT>> order;
    for (const LoggedMessage& logged : MessageLog())
        if (logged.message == WM_DESTROY || logged.message == WM_NCDESTROY)
            order.emplace_back(logged.window, logged.message);
    // From the top down in the order of creation, then from the bottom up.
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{parent, WM_DESTROY},
                                                         {child, WM_DESTROY},
                                                         {grandchild, WM_DESTROY},
                                                         {sibling, WM_DESTROY},
                                                         {grandchild, WM_NCDESTROY},
                                                         {child, WM_NCDESTROY},
                                                         {sibling, WM_NCDESTROY},
                                                         {parent, WM_NCDESTROY}}));
    for (HWND gone : {parent, child, grandchild, sibling})
        EXPECT_FALSE(IsWindow(gone));
    SetLastError(0);
    EXPECT_FALSE(DestroyWindow(parent)) << "a second time there is nothing to destroy";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(MessageTest, TranslateMessageTurnsACharacterKeyIntoWmChar) {
    HWND window = TopLevel(0, 0, 100, 100);
    SetFocus(window);
    MessageLog().clear();
    struct Case {
        UINT key;
        WPARAM typed; // 0: no WM_CHAR
    };
    // A key code carries no case, so 'A' without shift is expected to type a lower-case 'a'. The
    // arrow and shift keys must yield no character at all.
    for (Case c : {Case{'A', u'a'}, Case{'7', u'7'}, Case{VK_SPACE, u' '}, Case{VK_RETURN, u'\r'},
                   Case{VK_LEFT, 0}, Case{VK_SHIFT, 0}}) {
        MessageLog().clear();
        // Built by hand with a repeat count of 1 and never dispatched itself; only the WM_CHAR
        // that TranslateMessage posts travels through the queue.
        MSG key{window, WM_KEYDOWN, c.key, 1, 0, {}};
        TranslateMessage(&key);
        PlatformTesting::PumpPending();
        std::vector<WPARAM> chars;
        for (const LoggedMessage& logged : MessageLog())
            if (logged.message == WM_CHAR)
                chars.push_back(logged.wParam);
        EXPECT_EQ(chars, c.typed == 0 ? std::vector<WPARAM>{} : std::vector<WPARAM>{c.typed})
            << "key " << c.key;
    }
}
