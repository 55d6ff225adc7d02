/*
 * Runs a Branch against recording links to pin down where its operands come from and which of the
 * two outputs is followed. Each table row sets up a fresh Branch, sends one incoming Value through
 * Branch::Test, then looks at what the OnTrue and OnFalse recorders received. A second test leaves
 * the chosen output unconnected.
 */
#include "elements/Branch.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

TEST(Branch, ContinuesAtTheChosenLinkWithTheValueAsItArrived) {
    DeliveryOn on;
    struct Case {
        const char* label;
        uint8_t op;
        Value a, b;
        bool aLinked;
        Value incoming;
        bool expectTrue;
    };
    // An operand that is set or linked does not take the incoming value. In the first row A is
    // pulled as 0 and compared with B = 0, so the text "evt" plays no part; in the fourth, 3 < 4
    // holds because the incoming 4 fills the empty B.
    Case cases[] = {
        {"A pulled, B set", 0, Value(), MakeInt(0), true, TextValue(u"evt"), true},
        // Neither operand set nor linked: the incoming 4 becomes A, and B sees None (0).
        {"incoming is A", 5, Value(), Value(), false, MakeInt(4), true},
        {"incoming is A, equal", 0, Value(), Value(), false, MakeInt(4), false},
        {"A set, incoming is B", 1, MakeInt(3), Value(), false, MakeInt(4), true},
        {"both set, incoming untouched", 2, MakeInt(3), MakeInt(4), false, MakeInt(9), false},
        {"no operator", 6, MakeInt(1), MakeInt(1), false, MakeInt(1), false},
    };
    for (auto& c : cases) {
        Branch branch;
        branch.Operator = static_cast<CompareOp>(c.op);
        Assign(branch.A, c.a);
        Assign(branch.B, c.b);
        Source zero;
        zero.value = MakeInt(0);
        if (c.aLinked)
            branch.ALink = zero.Entry();
        Recorder onTrue;
        Recorder onFalse;
        branch.OnTrue = onTrue.Entry();
        branch.OnFalse = onFalse.Entry();
        // Described before Send, so the check still has the original to compare with if the
        // delivery changes c.incoming.
        std::string arrived = Describe(Copy(c.incoming));
        Send(NewLink(&branch, &Branch::Test, 0), &c.incoming);
        Recorder& chosen = c.expectTrue ? onTrue : onFalse;
        ASSERT_EQ(chosen.Count(), 1u) << c.label;
        EXPECT_EQ((c.expectTrue ? onFalse : onTrue).Count(), 0u) << c.label;
        EXPECT_EQ(Describe(chosen.values[0]), arrived) << c.label;
        // The same address must arrive, not just an equal value: the Branch passes on the Value it
        // was given.
        EXPECT_EQ(chosen.deliveredOn[0], &c.incoming) << c.label;
    }
}

TEST(Branch, AnUnconnectedChosenLinkEndsTheDelivery) {
    DeliveryOn on;
    Branch branch;
    Recorder onFalse;
    branch.OnFalse = onFalse.Entry();
    branch.B = MakeInt(4);
    SendInt(NewLink(&branch, &Branch::Test, 0), 4); // 4 = 4: OnTrue, which is not connected
    // A stays unset, so the incoming 4 fills it; the true result must not fall back to OnFalse.
    EXPECT_EQ(onFalse.Count(), 0u);
}
