/*
 * Drives the counting loop through links and compares the integers it sends on OnStep and OnDone
 * with the expected visits and closing value. RunLoop wires a recorder to both outputs, sends one
 * value to Run and returns what arrived; the table tests build on it. The tests for Break and for
 * a nested Run wire their own recorders, because they act on the loop from inside an OnStep
 * delivery, while Run is still active. Each test holds a DeliveryOn from its first line, before
 * anything is sent.
 */
#include "elements/CountLoop.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A loop that fails to end is stopped here: with Step 0 the next test fails whatever the counter.
constexpr size_t StepBound = 50;

// Integers in order of delivery. The closing value is kept as a list too, so that a missing or
// repeated OnDone shows up in a comparison with a one-element vector.
struct Outcome {
    std::vector<int32_t> steps;
    std::vector<int32_t> done;
};

// Takes the incoming value by copy, so whatever Run does to it stays out of the caller's sight.
// The recorders end with this call, so a loop that has been through here needs new outputs before
// it can run again.
Outcome RunLoop(CountLoop& loop, Value incoming = Value()) {
    Recorder steps;
    Recorder done;
    // A value is recorded before its reaction runs, so the count already includes the current
    // step.
    steps.reaction = [&](Value*) {
        if (steps.Count() >= StepBound)
            loop.Step = 0;
    };
    loop.OnStep = steps.Entry();
    loop.OnDone = done.Entry();
    Send(NewLink(&loop, &CountLoop::Run, 0), &incoming);
    Outcome outcome;
    for (auto& v : steps.values)
        outcome.steps.push_back(v.integer);
    for (auto& v : done.values)
        outcome.done.push_back(v.integer);
    return outcome;
}

} // namespace

TEST(CountLoop, VisitsTheRangeAndPassesTheFirstValueBeyondIt) {
    DeliveryOn on;
    struct Case {
        int32_t first, last, step;
        uint8_t includeLast;
        std::vector<int32_t> steps;
        int32_t done;
    };
    // Worked row: 6 to 0 by -2 with the last value included visits 6, 4, 2, 0 and passes -2.
    // Without it the range ends at 0 - (-2) = 2, so 0 is not visited but passed on. A Step that
    // points away from Last, or is zero, visits nothing and passes First.
    const Case cases[] = {
        {0, 3, 1, 0, {0, 1, 2}, 3},
        {0, 3, 1, 1, {0, 1, 2, 3}, 4},
        {5, 5, 1, 0, {}, 5},
        {5, 5, 1, 1, {5}, 6},
        {6, 0, -2, 1, {6, 4, 2, 0}, -2},
        {6, 0, -2, 0, {6, 4, 2}, 0},
        {0, 3, 2, 0, {0}, 2}, // the range ends one Step before the last value
        {0, 3, 2, 1, {0, 2}, 4},
        {3, 0, 1, 1, {}, 3},
        {2, 9, 0, 1, {}, 2},
        // At the ends of the integers the loop stops where the next counter would leave them.
        {INT_MAX - 2, INT_MAX, 1, 1, {INT_MAX - 2, INT_MAX - 1, INT_MAX}, INT_MAX},
        {INT_MAX - 2, INT_MAX, 1, 0, {INT_MAX - 2, INT_MAX - 1}, INT_MAX},
        {INT_MIN + 1, INT_MIN, -1, 1, {INT_MIN + 1, INT_MIN}, INT_MIN},
        {0, INT_MAX, INT_MAX, 1, {0, INT_MAX}, INT_MAX},
        {0, INT_MIN, INT_MIN, 1, {0, INT_MIN}, INT_MIN},
        // A last value one Step beyond the integers leaves an empty range.
        {INT_MIN, INT_MIN, 1, 0, {}, INT_MIN},
        {INT_MAX, INT_MAX, -1, 0, {}, INT_MAX},
        {INT_MIN, INT_MIN + 1, 2, 0, {}, INT_MIN},
    };
    for (const auto& c : cases) {
        CountLoop loop;
        loop.First = c.first;
        loop.Last = c.last;
        loop.Step = c.step;
        loop.IncludeLast = c.includeLast;
        Outcome outcome = RunLoop(loop);
        std::string label = std::to_string(c.first) + ".." + std::to_string(c.last) + " by " +
                            std::to_string(c.step) + (c.includeLast ? " included" : "");
        EXPECT_EQ(outcome.steps, c.steps) << label;
        // Comparing with a one-element list also proves that OnDone fires exactly once, even when
        // the range is empty.
        EXPECT_EQ(outcome.done, std::vector<int32_t>{c.done}) << label;
        // The counter stays readable after the run and equals the value that OnDone received.
        EXPECT_EQ(ReadInt(nullptr, NewLink(&loop, &CountLoop::GetCounter, 0), 0), c.done) << label;
    }
}

// Two kinds of delivery are told apart here. Each step arrives as a new Integer although the
// incoming value is the text "go"; OnDone then arrives on the incoming value itself, which has
// become the Integer 2.
TEST(CountLoop, StepsAreSentFreshAndTheEndContinuesOnTheIncomingValue) {
    DeliveryOn on;
    CountLoop loop;
    loop.Last = 2;
    loop.Step = 1;
    EventLog log;
    Recorder done;
    loop.OnStep = log.Entry("step");
    loop.OnDone = done.Entry();
    Value incoming = TextValue(u"go");
    Send(NewLink(&loop, &CountLoop::Run, 0), &incoming);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"step:Integer 0", "step:Integer 1"}));
    ASSERT_EQ(done.Count(), 1u);
    EXPECT_EQ(done.deliveredOn[0], &incoming);
    EXPECT_EQ(incoming.kind, ValueKind::Integer);
    EXPECT_EQ(incoming.integer, 2);
}

// The incoming value may supply the first unset, unconnected bound, and only when UseInput is set.
TEST(CountLoop, TheIncomingValueFeedsTheFirstUnsetBoundOnlyWithUseInput) {
    DeliveryOn on;
    struct Case {
        uint8_t useInput;
        int32_t first, last;
        std::vector<int32_t> steps;
    };
    const Case cases[] = {
        {1, 0, 4, {2, 3}},    // first takes 2
        {1, 1, 0, {1, 2}},    // first is set, so last takes 3
        {1, 1, 4, {1, 2, 3}}, // both set: the 2 is left alone
        {0, 0, 4, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        CountLoop loop;
        loop.First = c.first;
        loop.Last = c.last;
        loop.Step = 1;
        loop.UseInput = c.useInput;
        // A bound of 0 counts as unset. An unset First is offered 2; the other rows are offered 3,
        // which as the excluded last value after First 1 gives the steps 1 and 2.
        int32_t in = c.first == 0 ? 2 : 3;
        EXPECT_EQ(RunLoop(loop, MakeInt(in)).steps, c.steps)
            << int(c.useInput) << " " << c.first << " " << c.last;
    }
}

// A connected link wins over the stored bound: First holds 100, yet counting starts at 3. The text
// "3" is also read as a number.
TEST(CountLoop, BoundsComeThroughTheirDataLinks) {
    DeliveryOn on;
    Source first;
    Source last;
    first.value = TextValue(u"3");
    last.value = MakeInt(6);
    CountLoop loop;
    loop.First = 100;
    loop.Step = 1;
    loop.FirstLink = first.Entry();
    loop.LastLink = last.Entry();
    Outcome outcome = RunLoop(loop);
    EXPECT_EQ(outcome.steps, (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(outcome.done, std::vector<int32_t>{6});
}

// Break does not cut the current iteration short: the counter still advances once before OnDone.
// Counting by -1, the steps are 0 and -1 and the closing value is -2. Both signs are run because
// the end test depends on the direction.
TEST(CountLoop, BreakFromInsideOnStepEndsTheLoopAfterTheCurrentIteration) {
    DeliveryOn on;
    for (int32_t step : {1, -1}) {
        CountLoop loop;
        loop.Last = 10 * step;
        loop.Step = step;
        Recorder steps;
        Recorder done;
        Link* breakLink = NewLink(&loop, &CountLoop::Break, 1);
        steps.reaction = [&](Value* value) {
            if (value->integer == step)
                SendEmpty(breakLink);
            // Ends the loop should Break have no effect, so that the test fails on its count
            // instead of hanging.
            if (steps.Count() >= StepBound)
                loop.Step = 0;
        };
        loop.OnStep = steps.Entry();
        loop.OnDone = done.Entry();
        SendEmpty(NewLink(&loop, &CountLoop::Run, 0));
        ASSERT_EQ(steps.Count(), 2u) << step;
        EXPECT_EQ(steps.values[1].integer, step);
        ASSERT_EQ(done.Count(), 1u);
        EXPECT_EQ(done.values[0].integer, 2 * step);
    }
}

// A Run from inside OnStep restarts the counting in the same fields; the outer loop then goes on from
// where the inner run left Counter and RunLast.
TEST(CountLoop, RunFromInsideOnStepRestartsTheCountInTheSameFields) {
    DeliveryOn on;
    CountLoop loop;
    loop.Last = 3;
    loop.Step = 1;
    EventLog log;
    Link* run = NewLink(&loop, &CountLoop::Run, 0);
    Link* logStep = log.Entry("step");
    // The nested run also sends 1, so without this flag each run would start another one and the
    // nesting would not end.
    bool restarted = false;
    Recorder steps;
    steps.reaction = [&](Value* value) {
        // Logged before the restart, so that the outer step 1 stands ahead of the nested run's
        // entries.
        Send(logStep, value);
        if (value->integer == 1 && !restarted) {
            restarted = true;
            SendEmpty(run);
        }
    };
    loop.OnStep = steps.Entry();
    loop.OnDone = log.Entry("done");
    SendEmpty(run);
    // The outer run sends 0 and 1, the nested run sends 0, 1, 2 and finishes with 3. The outer run
    // then adds Step to that 3, finds 4 beyond the range and finishes with 4.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"step:Integer 0", "step:Integer 1", "step:Integer 0",
                                                     "step:Integer 1", "step:Integer 2", "done:Integer 3",
                                                     "done:Integer 4"}));
}
