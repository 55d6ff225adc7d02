/*
 * Triggers the emitter with an event value and checks that OnData receives the linked or stored
 * data on a value other than the event.
 */
#include "elements/DataEmitter.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

TEST(DataEmitter, SendsItsLinkedOrStoredDataAndNeverTheEvent) {
    DeliveryOn on;
    struct Case {
        const char* label;
        bool linked;
        Value data;
        Received expect;
    };
    // The linked row also stores 5, so receiving 3 proves that the link wins. With nothing stored,
    // an empty value is still sent.
    Case cases[] = {
        {"linked", true, MakeInt(5), {ValueKind::Integer, 3}},
        {"stored", false, TextValue(u"x"), {ValueKind::String, 0, u"x"}},
        {"nothing stored", false, Value(), {ValueKind::None}},
    };
    for (auto& c : cases) {
        DataEmitter emitter;
        Source source;
        source.value = MakeInt(3);
        if (c.linked)
            emitter.DataLink = source.Entry();
        Assign(emitter.Data, c.data);
        Recorder sent;
        emitter.OnData = sent.Entry();
        Value event = MakeInt(42);
        Send(NewLink(&emitter, &DataEmitter::Emit, 0), &event);
        ASSERT_EQ(sent.Count(), 1u) << c.label;
        EXPECT_EQ(Describe(sent.values[0]), Describe(c.expect)) << c.label;
        EXPECT_NE(sent.deliveredOn[0], &event) << c.label;
        // Sending must leave the stored data intact, so that the next Emit can send it again.
        EXPECT_EQ(Describe(Copy(emitter.Data)), Describe(Copy(c.data))) << c.label;
    }
}
