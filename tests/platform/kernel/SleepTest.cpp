#include "platform/WinBase.h"
#include "platform/WinUser.h"
#include "tests/support/WindowHarness.h"

#include <gtest/gtest.h>

// On the headless display the clock is virtual: a Sleep moves it on, so timers come due as after a real
// sleep, and no real time is spent.
TEST_F(WindowTest, SleepLetsTheTimePassOnTheClockOfTheTimers) {
    HWND window = TopLevel(0, 0, 50, 50);
    ASSERT_NE(SetTimer(window, 1, 20, nullptr), 0u);
    DWORD before = GetTickCount();
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE));
    Sleep(60);
    EXPECT_EQ(GetTickCount() - before, 60u);
    ASSERT_TRUE(PeekMessageW(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1u);
    KillTimer(window, 1);
}
