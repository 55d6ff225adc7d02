#include "elements/WhileLoop.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

namespace {

// A WhileLoop whose body counts up a number that its left operand reads; after a bound the body makes the
// comparison fail, so a loop that would not end fails the test instead of hanging it.
struct CountingLoop {
    WhileLoop loop;
    Source counter;
    Recorder body;
    CountingLoop(uint8_t op, int32_t limit, uint8_t bodyFirst) {
        loop.Operator = static_cast<CompareOp>(op);
        loop.B = MakeInt(limit);
        loop.BodyFirst = bodyFirst;
        counter.value = MakeInt(0);
        loop.ALink = counter.Entry();
        body.reaction = [this](Value*) {
            ++counter.value.integer;
            if (body.Count() >= 50)
                loop.Operator = static_cast<CompareOp>(6); // never holds
        };
        loop.OnStep = body.Entry();
    }
};

} // namespace

TEST(WhileLoop, RunsTheBodyWhileTheComparisonHoldsReadingTheOperandsAnewEachTime) {
    DeliveryOn on;
    struct Case {
        uint8_t op;
        int32_t limit;
        uint8_t bodyFirst;
        size_t bodies;
    };
    const Case cases[] = {
        {1, 3, 0, 3},                             // 0 < 3, 1 < 3, 2 < 3
        {1, 3, 1, 3}, {3, 3, 0, 4}, {2, 3, 0, 0}, // 0 > 3 fails at once: no body
        {2, 3, 1, 1},                             // ... but a do-while runs it once
        {6, 3, 0, 0},
    };
    for (const auto& c : cases) {
        CountingLoop counting(c.op, c.limit, c.bodyFirst);
        SendEmpty(NewLink(&counting.loop, &WhileLoop::Run, 0));
        EXPECT_EQ(counting.body.Count(), c.bodies) << int(c.op) << " " << c.limit << " " << int(c.bodyFirst);
        EXPECT_EQ(counting.counter.pulls, static_cast<int>(c.bodyFirst ? c.bodies : c.bodies + 1));
        for (auto& v : counting.body.values)
            EXPECT_EQ(v.kind, ValueKind::None);
    }
}

// The right operand is read first, so it is the one that takes the incoming value, and only in the first
// test; later tests see None there.
TEST(WhileLoop, TheFirstTestsRightOperandConsumesTheIncomingValue) {
    DeliveryOn on;
    for (uint8_t op : {1, 2}) {
        WhileLoop loop;
        loop.Operator = static_cast<CompareOp>(op);
        loop.A = MakeInt(2);
        Recorder body;
        body.reaction = [&](Value*) {
            if (body.Count() >= 50)
                loop.Operator = static_cast<CompareOp>(6);
        };
        loop.OnStep = body.Entry();
        Value incoming = MakeInt(5);
        Send(NewLink(&loop, &WhileLoop::Run, 0), &incoming);
        // Less: 2 < 5 holds once, then 2 < 0 fails. Greater: 2 > 5 fails, where 2 > 0 would loop.
        EXPECT_EQ(body.Count(), op == 1 ? 1u : 0u) << int(op);
        EXPECT_EQ(incoming.kind, ValueKind::None);
    }
}
