/*
 * Checks how one incoming value is distributed to several outputs, in slot order, with an EventLog
 * shared by the outputs to show the sequence. The cases let an output alter its value, continue to
 * another element or call back into the same FanOut, and check that the later outputs still
 * receive what originally arrived. The last test covers the range of the output count.
 */
#include "elements/FanOut.h"
#include "elements/IndexRouter.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Strings(std::initializer_list<const char*> items) {
    return std::vector<std::string>(items.begin(), items.end());
}

} // namespace

TEST(FanOut, EveryOutputReceivesTheValueAsItArrivedWhateverEarlierOutputsDid) {
    DeliveryOn on;
    EventLog log;
    FanOut fan;
    fan.AllocateOutputs(4);
    Recorder spoiler;
    // Does the worst an output can do to its value: changes the text, chains on it and consumes
    // it. The later outputs must still see "tap", so they cannot share this value.
    spoiler.reaction = [](Value* value) { ChainText(value, nullptr, WString(u"spoilt")); };
    spoiler.consume = true;
    fan.Outputs[0] = spoiler.Entry();
    fan.Outputs[1] = log.Entry("b");
    fan.Outputs[3] = log.Entry("d"); // slot 2 stays empty
    Value incoming = TextValue(u"tap");
    Send(NewLink(&fan, &FanOut::Forward, 0), &incoming);
    ASSERT_EQ(spoiler.Count(), 1u);
    EXPECT_EQ(spoiler.values[0].text, u"tap");
    EXPECT_EQ(log.entries, Strings({"b:String 'tap'", "d:String 'tap'"}));
    EXPECT_EQ(incoming.kind, ValueKind::String) << "the incoming value is neither consumed nor continued";
    EXPECT_EQ(U16(incoming.text), u"tap");
}

// A continuation started by one output finishes before the next output is served.
TEST(FanOut, EachOutputsWholeDeliveryCompletesBeforeTheNext) {
    DeliveryOn on;
    EventLog log;
    // The incoming 0 selects the router's output 0, which gets the stored 8. That entry must be
    // logged before the second output is served.
    IndexRouter router;
    router.AllocateOutputs(1);
    router.Outputs[0] = log.Entry("routed");
    router.Data = MakeInt(8);
    FanOut fan;
    fan.AllocateOutputs(2);
    fan.Outputs[0] = NewLink(&router, &IndexRouter::Route, 0);
    fan.Outputs[1] = log.Entry("second");
    Value incoming = MakeInt(0);
    Send(NewLink(&fan, &FanOut::Forward, 0), &incoming);
    EXPECT_EQ(log.entries, Strings({"routed:Integer 8", "second:Integer 0"}));
}

// The outer call holds 1 while the inner one runs all three outputs with 2. Only then does the
// outer call go on to its second output, still with 1, so neither the value nor the position may
// be kept in the element.
TEST(FanOut, AnOutputLeadingBackIntoItKeepsEachInvocationsValueAndPosition) {
    DeliveryOn on;
    EventLog log;
    FanOut fan;
    fan.AllocateOutputs(3);
    Link* forward = NewLink(&fan, &FanOut::Forward, 0);
    Recorder loopBack;
    loopBack.reaction = [&](Value* value) {
        log.entries.push_back("first:" + std::to_string(value->integer));
        if (value->integer == 1)
            SendInt(forward, 2); // at most one level deep: the inner call receives 2
        // Overwrites this output's own value last; a 100 in the log would mean that outputs share
        // one value.
        value->integer = 100;
    };
    fan.Outputs[0] = loopBack.Entry();
    fan.Outputs[1] = log.Entry("second");
    fan.Outputs[2] = log.Entry("third");
    SendInt(forward, 1);
    EXPECT_EQ(log.entries, Strings({"first:1", "first:2", "second:Integer 2", "third:Integer 2",
                                    "second:Integer 1", "third:Integer 1"}));
}

// An allocation of 256 gives a count of 0 and sends nothing, while 257 gives 1 and serves only the
// first slot.
TEST(FanOut, OutputCountKeepsTheLowEightBitsOfTheAllocation) {
    DeliveryOn on;
    Recorder recorder;
    for (int32_t n : {1, 2, 15, 255, 256, 257}) {
        FanOut fan;
        fan.AllocateOutputs(n);
        // Every slot is wired, so the number of deliveries depends on OutputCount and not on
        // unconnected outputs.
        for (auto& slot : fan.Outputs)
            slot = recorder.Entry();
        // The recorder is shared by all the sizes, so only the growth since this point belongs to
        // the current one.
        size_t before = recorder.Count();
        SendInt(NewLink(&fan, &FanOut::Forward, 0), 1);
        EXPECT_EQ(fan.OutputCount, n & 0xFF) << n;
        EXPECT_EQ(recorder.Count() - before, static_cast<size_t>(n & 0xFF)) << n;
    }
}
