// Either "X" button ends the shell: the message loop stops, the network is torn down, the exit code is 0.
#include "tests/scheme/ShellTest.h"

#include "runtime/Lifecycle.h"

namespace {

// The button the shell's first messages press, and whether the loop had to be ended by the watchdog.
const char* PressedButton = nullptr;
bool WatchdogFired = false;

void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
    WatchdogFired = true;
    PostQuitMessage(0);
}

// Builds the shell and queues a press and release of the button, the first input its loop will read.
SchemeBase* BuildAndPressClose() {
    auto* built = new Scheme;
    HWND button = OtherButton(PressedButton);
    EXPECT_NE(button, nullptr);
    PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // A close that does not work must not leave the loop running for ever on the virtual clock.
    SetTimer(FirstMainWindow, 1, 60000, &Watchdog);
    return built;
}

class CloseTest : public ShellTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CloseTest, EndsTheLoopWithExitCodeZero) {
    AddProgram("Windows/calc.exe");
    WriteList({"\\Windows\\calc.exe"});
    PressedButton = GetParam();
    WatchdogFired = false;
    EXPECT_EQ(RunProgram(nullptr, &BuildAndPressClose), 0);
    EXPECT_FALSE(WatchdogFired);
    EXPECT_EQ(TheScheme, nullptr);
}

INSTANTIATE_TEST_SUITE_P(CloseButtons, CloseTest,
                         ::testing::Values("closeButtonSide: X", "closeButtonBottom: X"));

} // namespace
