/*
 * Tests SetTimer and KillTimer on a virtual clock, which RunUntil, AdvanceClock and the message
 * loop move forward, so long periods take no real time. RecordTick adds each call to the shared
 * ticks list, and TickTimes reduces that list to times that are compared with offsets from start.
 * The fixture empties the shared state, makes a window and then reads the clock, so start is the
 * base for the expected times. Timers without a procedure are followed through WM_TIMER in
 * MessageLog.
 */
#include "tests/support/WindowHarness.h"

namespace {

struct Tick {
    HWND window;
    UINT_PTR id;
    DWORD time;
};
// Global because a timer procedure gets no context pointer through which a test could pass its own
// list.
std::vector<Tick> ticks;
bool killInProcedure = false;

// Records the tick before killing the timer, so a one-shot still leaves one entry. The kill
// happens while the timer's own procedure is running, so the timer code must cope with losing the
// timer it is firing.
void CALLBACK RecordTick(HWND window, UINT message, UINT_PTR id, DWORD time) {
    EXPECT_EQ(message, static_cast<UINT>(WM_TIMER));
    ticks.push_back(Tick{window, id, time});
    if (killInProcedure)
        KillTimer(window, id);
}

std::vector<DWORD> TickTimes() {
    std::vector<DWORD> times;
    for (const Tick& tick : ticks)
        times.push_back(tick.time);
    return times;
}

class TimerTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ticks.clear();
        killInProcedure = false;
        window = TopLevel(0, 0, 50, 50);
        start = PlatformTesting::Now();
    }
    HWND window = nullptr;
    DWORD start = 0;
};

} // namespace

TEST_F(TimerTest, TheProcedureGetsTheIdentifierGivenAndFiresEveryPeriodOnTheVirtualClock) {
    int element = 0; // timers are identified by an element's address
    auto id = reinterpret_cast<UINT_PTR>(&element);
    EXPECT_EQ(SetTimer(window, id, 700, RecordTick), id);
    // The end time is included: the third tick falls due exactly at 2100.
    EXPECT_TRUE(PlatformTesting::RunUntil(start + 2100));
    EXPECT_EQ(TickTimes(), (std::vector<DWORD>{start + 700, start + 1400, start + 2100}));
    for (const Tick& tick : ticks) {
        EXPECT_EQ(tick.id, id);
        EXPECT_EQ(tick.window, window);
    }
}

TEST_F(TimerTest, KillTimerInTheProcedureMakesAOneShot) {
    killInProcedure = true;
    SetTimer(window, 9, 700, RecordTick);
    // Long enough for seven ticks of a timer that had not been killed.
    PlatformTesting::RunUntil(start + 5000);
    EXPECT_EQ(TickTimes(), (std::vector<DWORD>{start + 700}));
    EXPECT_FALSE(KillTimer(window, 9)) << "already gone";
}

TEST_F(TimerTest, SettingTheSameIdentifierAgainRestartsTheTimer) {
    SetTimer(window, 1, 1000, RecordTick);
    PlatformTesting::RunUntil(start + 600);
    // Counts from 600 again, so ticks come at 1600 and 2600 and the one due at 1000 is lost.
    // Stopping at 2700 leaves out the tick at 3600.
    SetTimer(window, 1, 1000, RecordTick);
    PlatformTesting::RunUntil(start + 2700);
    EXPECT_EQ(TickTimes(), (std::vector<DWORD>{start + 1600, start + 2600}));
}

TEST_F(TimerTest, KillTimerOfAnUnknownIdentifierFails) {
    SetTimer(window, 1, 100, RecordTick);
    EXPECT_FALSE(KillTimer(window, 2));
    EXPECT_FALSE(KillTimer(nullptr, 1)) << "the identifier belongs to the window";
    EXPECT_TRUE(KillTimer(window, 1));
    PlatformTesting::RunUntil(start + 1000);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerTest, ATimerThatCameDueManyTimesWhileBusyIsOneWmTimer) {
    SetTimer(window, 4, 100, nullptr);
    // Ten periods of 100 pass without the queue being served, yet the pump may deliver just one
    // message.
    PlatformTesting::AdvanceClock(1000);
    MessageLog().clear();
    PlatformTesting::PumpPending();
    EXPECT_EQ(MessagesOf(window, {WM_TIMER}), (std::vector<UINT>{WM_TIMER}));
}

TEST_F(TimerTest, WithoutAProcedureTheWindowGetsWmTimerWithTheIdentifier) {
    SetTimer(window, 77, 250, nullptr);
    MessageLog().clear();
    PlatformTesting::RunUntil(start + 500);
    std::vector<WPARAM> ids;
    for (const LoggedMessage& logged : MessageLog())
        if (logged.message == WM_TIMER)
            ids.push_back(logged.wParam);
    EXPECT_EQ(ids, (std::vector<WPARAM>{77, 77}));
}

TEST_F(TimerTest, TheMessageLoopJumpsTheClockToTheNextTimer) {
    // A 10-second timer whose procedure ends the loop: the loop returns at once, ten virtual seconds on.
    SetTimer(window, 1, 10000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); });
    MSG msg;
    int dispatched = 0;
    while (GetMessageW(&msg, nullptr, 0, 0) != 0 && dispatched < 100) {
        DispatchMessageW(&msg);
        ++dispatched;
    }
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(PlatformTesting::Now(), start + 10000);
    // GetTickCount has to read the same virtual clock, not the machine's.
    EXPECT_EQ(GetTickCount(), start + 10000);
}

TEST_F(TimerTest, DestroyingTheWindowStopsItsTimers) {
    SetTimer(window, 1, 100, RecordTick);
    DestroyWindow(window);
    PlatformTesting::RunUntil(start + 1000);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(TimerTest, ATimerWithoutAWindowGetsAnIdentifierOfItsOwn) {
    // Without a window the identifier passed in does not name the timer; the returned one does.
    UINT_PTR first = SetTimer(nullptr, 0, 100, RecordTick);
    UINT_PTR second = SetTimer(nullptr, 0, 150, RecordTick);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    // Long enough for one tick each: the first timer at 100, its next not before 200, and the
    // second at 150.
    PlatformTesting::RunUntil(start + 150);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].id, first);
    EXPECT_EQ(ticks[1].id, second);
    EXPECT_EQ(ticks[0].window, nullptr);
}
