/*
 * Checks a counter that cycles between Min and Max by sending it moves through links and recording
 * what it passes to OnValue. The Counter helper sets the element's fields directly and wires its
 * output, so a case can start at any position and in either direction. The tables cover wrapping,
 * clamping at the ends of the integers and the direction reversal that StepBack makes for the
 * length of its delivery. The remaining tests show that the setters change fields without sending
 * anything.
 */
#include "elements/CycleCounter.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Keeps the element and the recorder of its output together, so that both live as long as the
// links between them.
struct Counter {
    CycleCounter element;
    Recorder sent;
    Counter(int32_t min, int32_t max, int32_t step, uint8_t backward, int32_t current) {
        element.Min = min;
        element.Max = max;
        element.StepSize = step;
        element.Backward = backward;
        element.Current = current;
        element.OnValue = sent.Entry();
    }
    std::vector<int32_t> Sent() const {
        std::vector<int32_t> numbers;
        for (auto& v : sent.values)
            numbers.push_back(v.integer);
        return numbers;
    }
};

} // namespace

TEST(CycleCounter, StepsWrapAtTheEndsAfterPassingThemOnce) {
    DeliveryOn on;
    struct Case {
        const char* label;
        int32_t min, max, step;
        uint8_t backward;
        int32_t start;
        std::string moves; // s = Step, b = StepBack, r = Reset
        std::vector<int32_t> sent;
    };
    // From 0 to 10 by 4 the counter gives 4, 8, 12: it may pass the end once, and the next step
    // returns to Min. A value exactly on the end wraps as well, as 1 does in the range 0 to 1.
    // Near INT_MAX the step is clamped: INT_MAX - 1 plus 4 becomes INT_MAX, then 0.
    const Case cases[] = {
        {"two values", 0, 1, 1, 0, 0, "ssss", {1, 0, 1, 0}},
        {"passes the end once", 0, 10, 4, 0, 0, "sssss", {4, 8, 12, 0, 4}},
        {"backward", 0, 10, 4, 1, 10, "ssss", {6, 2, -2, 10}},
        {"step back from forward", 0, 3, 1, 0, 2, "bbbb", {1, 0, 3, 2}},
        {"step back from backward", 0, 3, 1, 1, 2, "bbs", {3, 0, 3}},
        {"reset sends nothing", 5, 9, 2, 0, 8, "srs", {10, 7}},
        {"reset backward", 5, 9, 2, 1, 6, "rs", {7}},
        {"top of the integers", 0, INT_MAX, 4, 0, INT_MAX - 1, "ss", {INT_MAX, 0}},
        {"bottom of the integers", INT_MIN, 0, 4, 1, INT_MIN + 1, "ss", {INT_MIN, 0}},
    };
    for (const auto& c : cases) {
        Counter counter(c.min, c.max, c.step, c.backward, c.start);
        for (char move : c.moves) {
            // Any letter other than s or b is taken as Reset, so a mistyped move would not be
            // noticed.
            auto entry = move == 's'   ? &CycleCounter::Step
                         : move == 'b' ? &CycleCounter::StepBack
                                       : &CycleCounter::Reset;
            SendEmpty(NewLink(&counter.element, entry, 0));
        }
        EXPECT_EQ(counter.Sent(), c.sent) << c.label;
        // StepBack changes the direction while it runs, so the field must hold its starting value
        // again after all moves.
        EXPECT_EQ(counter.element.Backward, c.backward) << c.label;
    }
}

// StepBack runs with the direction reversed until its OnValue delivery is over: a handler that steps
// or resets the counter meanwhile goes the reversed way, and the direction is back afterwards.
TEST(CycleCounter, AHandlerInsideStepBackSeesTheReversedDirection) {
    DeliveryOn on;
    struct Case {
        const char* label;
        uint8_t backward;
        MethodEntry inner;
        std::vector<int32_t> sent;
        int32_t current;
    };
    // Going forward from 5, StepBack sends 4 and a Step inside the handler continues down to 3. A
    // Reset there goes to Max, 10, as it does for a backward counter, and sends nothing.
    const Case cases[] = {
        {"step from forward", 0, &CycleCounter::Step, {4, 3}, 3},
        {"step from backward", 1, &CycleCounter::Step, {6, 7}, 7},
        {"reset from forward", 0, &CycleCounter::Reset, {4}, 10},
        {"reset from backward", 1, &CycleCounter::Reset, {6}, 0},
    };
    for (const auto& c : cases) {
        Counter counter(0, 10, 1, c.backward, 5);
        Link* inner = NewLink(&counter.element, c.inner, 0);
        counter.sent.reaction = [&](Value*) {
            // Acts on the first delivery only; the inner Step delivers here too and would
            // otherwise start further steps without end.
            if (counter.sent.Count() == 1)
                SendEmpty(inner);
        };
        SendEmpty(NewLink(&counter.element, &CycleCounter::StepBack, 0));
        EXPECT_EQ(counter.Sent(), c.sent) << c.label;
        EXPECT_EQ(counter.element.Current, c.current) << c.label;
        EXPECT_EQ(counter.element.Backward, c.backward) << c.label;
    }
}

// The text "7" is read as a number, yet the value itself stays a String, so later receivers can
// still use it.
TEST(CycleCounter, SetValueTakesTheNumberWithoutConsumingOrSending) {
    DeliveryOn on;
    Counter counter(0, 10, 1, 0, 0);
    Value seven = TextValue(u"7");
    Send(NewLink(&counter.element, &CycleCounter::SetValue, 3), &seven);
    EXPECT_EQ(seven.kind, ValueKind::String);
    EXPECT_EQ(counter.sent.Count(), 0u);
    EXPECT_EQ(ReadInt(nullptr, NewLink(&counter.element, &CycleCounter::GetValue, 0), 0), 7);
}

// Without a link the setter takes the incoming 9 and leaves that value None. With MinLink
// connected the -4 comes from the link and the incoming 2 is left as it was.
TEST(CycleCounter, SetMaxAndSetMinReadTheirLinkOrConsumeTheIncomingValue) {
    DeliveryOn on;
    Counter counter(0, 0, 1, 0, 0);
    Value nine = MakeInt(9);
    Send(NewLink(&counter.element, &CycleCounter::SetMax, 3), &nine);
    EXPECT_EQ(counter.element.Max, 9);
    EXPECT_EQ(nine.kind, ValueKind::None);

    Source low;
    low.value = MakeInt(-4);
    counter.element.MinLink = low.Entry();
    Value two = MakeInt(2);
    Send(NewLink(&counter.element, &CycleCounter::SetMin, 0), &two);
    EXPECT_EQ(counter.element.Min, -4);
    EXPECT_EQ(two.kind, ValueKind::Integer);
    EXPECT_EQ(counter.sent.Count(), 0u);
}
