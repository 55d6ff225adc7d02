/*
 * Checks that OpenBackendOrExit ends the process with status 1 on an unknown name, and that the
 * headless backend's time advances by exactly the wait asked for.
 */
#include "platform/backend/Backend.h"
#include "platform/backend/HeadlessBackend.h"

#include <gtest/gtest.h>

TEST(BackendTest, ABackendThatCannotBeOpenedEndsTheProgramWithOneLine) {
    EXPECT_EXIT(OpenBackendOrExit("nonsense"), testing::ExitedWithCode(1),
                "^startshell: cannot open a display: [^\n]*\n$");
}

TEST(BackendTest, TheHeadlessClockMovesOnlyWhenWaitedOn) {
    std::unique_ptr<Backend> headless = OpenBackendOrExit("headless");
    std::vector<InputEvent> events;
    DWORD start = headless->Now();
    EXPECT_EQ(headless->Now(), start);
    // With no input to cut it short, the wait runs its full length.
    headless->WaitForInput(10000, events);
    EXPECT_EQ(headless->Now(), start + 10000);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(headless->HasInputSource());
}
