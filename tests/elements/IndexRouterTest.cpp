/*
 * Drives IndexRouter::Route with links and watches recorders on its outputs to see which one gets
 * the data. The index is read from IndexLink when that is wired and otherwise from the incoming
 * value; DataLink comes before the Data property. AllocateOutputs has to run first, since the
 * tests then write into Outputs by position.
 */
#include "elements/IndexRouter.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

TEST(IndexRouter, ContinuesWithTheDataAtTheChosenOutputOnly) {
    DeliveryOn on;
    // With four outputs, -1 and 4 are the nearest indexes that must route nowhere.
    for (int32_t index : {-1, 0, 2, 3, 4, 100}) {
        IndexRouter router;
        router.AllocateOutputs(4);
        Recorder outputs[4];
        for (int i = 0; i < 4; ++i)
            router.Outputs[static_cast<size_t>(i)] = outputs[i].Entry();
        Source number;
        number.value = MakeInt(index);
        router.IndexLink = number.Entry();
        router.Data = TextValue(u"data");
        // The 9 lies outside the four outputs, so a delivery at 0, 2 or 3 proves that the index
        // came from IndexLink.
        Value incoming = MakeInt(9);
        Send(NewLink(&router, &IndexRouter::Route, 0), &incoming);
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(outputs[i].Count(), i == index ? 1u : 0u) << "index " << index << " output " << i;
            if (i == index) {
                EXPECT_EQ(outputs[i].values[0].text, u"data");
                EXPECT_EQ(outputs[i].deliveredOn[0], &incoming) << "a continuation, on the same Value";
            }
        }
        // The index came through its link and the data from the property: the incoming value is left
        // as it was unless the route continued on it.
        bool routed = index >= 0 && index < 4;
        EXPECT_EQ(incoming.kind, routed ? ValueKind::String : ValueKind::Integer) << index;
    }
}

TEST(IndexRouter, WithoutLinksTheIncomingNumberIsTheIndexAndIsConsumed) {
    DeliveryOn on;
    IndexRouter router;
    router.AllocateOutputs(4);
    Recorder third;
    router.Outputs[2] = third.Entry();
    Value incoming = MakeInt(2);
    Send(NewLink(&router, &IndexRouter::Route, 0), &incoming);
    ASSERT_EQ(third.Count(), 1u);
    // The 2 was used up as the index and no data is set, so an empty value goes on.
    EXPECT_EQ(third.values[0].kind, ValueKind::None);
}

TEST(IndexRouter, PullsTheDataThroughItsLink) {
    DeliveryOn on;
    IndexRouter router;
    router.AllocateOutputs(2);
    Recorder second;
    router.Outputs[1] = second.Entry();
    Source data;
    data.value = MakeInt(77);
    router.DataLink = data.Entry();
    // Differs from the 77 behind DataLink to show which source wins.
    router.Data = MakeInt(5);
    SendInt(NewLink(&router, &IndexRouter::Route, 0), 1);
    ASSERT_EQ(second.Count(), 1u);
    EXPECT_EQ(second.values[0].integer, 77);
}

TEST(IndexRouter, AllocatingNoOutputsRoutesNothing) {
    DeliveryOn on;
    for (int32_t n : {0, -3}) {
        IndexRouter router;
        router.AllocateOutputs(n);
        EXPECT_EQ(router.OutputCount, 0);
        // Index 0 would be valid with even a single output.
        Value incoming = MakeInt(0);
        Send(NewLink(&router, &IndexRouter::Route, 0), &incoming);
        EXPECT_EQ(incoming.kind, ValueKind::None) << "the index was read and consumed, nothing continued";
    }
}
