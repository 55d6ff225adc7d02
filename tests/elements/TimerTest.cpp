/*
 * Checks when a Timer ticks, when it stops and what restarts it, by comparing a log of timed
 * events. Wire connects a timer to the two recorders, Call invokes a method as a link would, and
 * Until moves the virtual clock forward and lets due ticks run. Times are relative to start, so a
 * test that runs several rows has to reset it together with the log.
 */
#include "elements/Timer.h"
#include "tests/support/ElementHarness.h"
#include "tests/support/WindowHarness.h"
#include "text/Globals.h"

#include <memory>

namespace {

// Timers run on the main window's message loop, here on the headless display's virtual clock. Every
// event is logged with its time since the test began: "timer@700", "stop@700".
class TimerElementTest : public WindowTest {
protected:
    DeliveryOn on;
    DWORD start = 0;
    std::vector<std::string> events;
    Recorder onTimer, onStop;

    void SetUp() override {
        WindowTest::SetUp();
        // Timers are set on this window, and without it Start leaves TimerId at 0. The variable is
        // global, so TearDown clears it again.
        FirstMainWindow = TopLevel(0, 0, 50, 50);
        start = PlatformTesting::Now();
        onTimer.reaction = [this](Value*) { Log("timer"); };
        onStop.reaction = [this](Value*) { Log("stop"); };
    }
    void TearDown() override { FirstMainWindow = nullptr; }
    void Log(const std::string& what) {
        events.push_back(what + "@" + std::to_string(PlatformTesting::Now() - start));
    }
    void Wire(Timer& timer, int32_t interval, int32_t count) {
        timer.Interval = interval;
        // This overload takes the number itself; passing &Timer::SetCount to Call picks the one
        // with a method's signature.
        timer.SetCount(count);
        timer.OnTimer = onTimer.Entry();
        timer.OnStop = onStop.Entry();
    }
    // Takes a time since start, not a duration: Until(1000) followed by Until(1500) advances by
    // 500.
    void Until(DWORD elapsed) { PlatformTesting::RunUntil(start + elapsed); }
    static void Call(MethodEntry entry, Timer& timer, Value value = Value()) { entry(&timer, &value, 0); }
    using Events = std::vector<std::string>;
};

} // namespace

TEST_F(TimerElementTest, TicksCountTimesThenStops) {
    struct Case {
        int32_t count;
        Events expected;
    };
    const Case cases[] = {
        {1, {"timer@700", "stop@700"}},
        {3, {"timer@700", "timer@1400", "timer@2100", "stop@2100"}},
    };
    for (const auto& c : cases) {
        events.clear();
        // The clock runs on from the previous row, so the origin moves with it.
        start = PlatformTesting::Now();
        Timer timer;
        Wire(timer, 700, c.count);
        Call(&Timer::Start, timer);
        Until(10000);
        EXPECT_EQ(events, c.expected) << "count " << c.count;
        // The last tick ends the platform timer too, and 0 marks a timer that is not running.
        EXPECT_EQ(timer.TimerId, 0u);
    }
}

TEST_F(TimerElementTest, AnEndlessTimerTicksUntilStopAndStopAlwaysSendsOnStop) {
    Timer timer;
    Wire(timer, 1000, 0);
    Call(&Timer::Stop, timer); // not running: OnStop all the same
    Call(&Timer::Start, timer);
    // The timer's own address serves as its id, which makes it unique among live timers and never
    // 0.
    EXPECT_EQ(timer.TimerId, reinterpret_cast<UINT_PTR>(&timer));
    Until(3500);
    Call(&Timer::Stop, timer);
    Until(9000);
    EXPECT_EQ(events, (Events{"stop@0", "timer@1000", "timer@2000", "timer@3000", "stop@3500"}));
}

TEST_F(TimerElementTest, StartWhileRunningRestartsTheIntervalAndTheCount) {
    Timer timer;
    Wire(timer, 1000, 2);
    Call(&Timer::Start, timer);
    Until(1000); // one tick: one left
    Until(1500);
    // At 1500 the next tick was due at 2000 and one was left. The restart gives a full interval
    // and both ticks again: 2500 and 3500.
    Call(&Timer::Start, timer);
    Until(9000);
    EXPECT_EQ(events, (Events{"timer@1000", "timer@2500", "timer@3500", "stop@3500"}));
}

TEST_F(TimerElementTest, SetIntervalRestartsWithTheNewIntervalAndKeepsTheRemainingTicks) {
    Timer timer;
    Wire(timer, 1000, 3);
    Call(&Timer::Start, timer);
    Until(1000);
    // Two of three ticks remain at 1000, and they now come 250 apart, at 1250 and 1500. The text
    // "250" is read as a number.
    Call(&Timer::SetInterval, timer, MakeText(WString(u"250")));
    Until(9000);
    EXPECT_EQ(timer.Interval, 250);
    EXPECT_EQ(events, (Events{"timer@1000", "timer@1250", "timer@1500", "stop@1500"}));
}

TEST_F(TimerElementTest, SetCountLeavesTheRunningStateAlone) {
    Timer timer;
    Wire(timer, 500, 0);
    Call(&Timer::SetCount, timer, MakeInt(2));
    EXPECT_EQ(timer.TimerId, 0u);
    Until(2000);
    EXPECT_TRUE(events.empty());
    // Switching off a timer that is not running sends no OnStop, unlike Stop: the log below has no
    // stop at 2000.
    timer.Enabled(false);
    EXPECT_EQ(timer.TimerId, 0u);
    timer.Enabled(true); // as the scheme builds it: running at once, the count as set
    Until(5000);
    EXPECT_EQ(events, (Events{"timer@2500", "timer@3000", "stop@3000"}));
}

TEST_F(TimerElementTest, AOneShotRestartedFromItsOwnTickEndsAfterThatTick) {
    Timer timer;
    Wire(timer, 700, 1);
    onTimer.reaction = [&](Value*) {
        Log("timer");
        // Start is called while the tick is still being sent. The tick then finishes by stopping
        // the timer, so no second tick follows at 1400.
        Call(&Timer::Start, timer);
    };
    Call(&Timer::Start, timer);
    Until(5000);
    EXPECT_EQ(events, (Events{"timer@700", "stop@700"}));
}

TEST_F(TimerElementTest, ADestroyedTimerSendsNothingMore) {
    auto timer = std::make_unique<Timer>();
    Wire(*timer, 400, 0);
    Call(&Timer::Start, *timer);
    Until(1000);
    // The next tick would be due at 1200. Destruction ends the timer without sending OnStop,
    // though it is connected.
    timer.reset();
    Until(5000);
    EXPECT_EQ(events, (Events{"timer@400", "timer@800"}));
}

TEST_F(TimerElementTest, WithoutTheMainWindowNoTimerRuns) {
    FirstMainWindow = nullptr;
    Timer timer;
    Wire(timer, 100, 0);
    Call(&Timer::Start, timer);
    EXPECT_EQ(timer.TimerId, 0u);
    Until(1000);
    EXPECT_EQ(events, Events{});
}

// The platform takes an interval beyond its longest, a negative one among them, as the longest: some 24
// days, not a timer that is due again at every pass of the message loop.
TEST_F(TimerElementTest, ANegativeOrOverlongIntervalDoesNotTickAtOnce) {
    for (int32_t interval : {-1, -700, INT32_MIN}) {
        events.clear();
        start = PlatformTesting::Now();
        Timer timer;
        Wire(timer, interval, 0);
        Call(&Timer::Start, timer);
        EXPECT_NE(timer.TimerId, 0u) << interval;
        Until(10000);
        EXPECT_EQ(events, Events{}) << "interval " << interval;
        // Sends OnStop after the check; the clear at the top of the loop drops that event.
        Call(&Timer::Stop, timer);
    }
}
