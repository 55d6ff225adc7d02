/*
 * Checks that a ValueStore keeps its current value apart from the initial one and hands out copies
 * of both. Set and Reset replace the current value and announce it through OnValue, and GetValue
 * answers a pull with it. The first test lets the receiver consume what it gets, so a shared value
 * would show up as lost in a later read.
 */
#include "elements/ValueStore.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

TEST(ValueStore, SetRemembersAndAnnouncesAFreshCopyResetRestoresTheInitialValue) {
    DeliveryOn on;
    ValueStore store;
    store.SetInitial(MakeInt(16));
    Recorder announced;
    announced.consume = true; // receivers may use up their copy
    store.OnValue = announced.Entry();
    Link* get = NewLink(&store, &ValueStore::GetValue, 0);
    EXPECT_EQ(ReadInt(nullptr, get, 0), 16);

    Value text = TextValue(u"abc");
    Send(NewLink(&store, &ValueStore::Set, 0), &text);
    EXPECT_EQ(text.kind, ValueKind::String) << "Set does not consume";
    ASSERT_EQ(announced.Count(), 1u);
    EXPECT_EQ(announced.values[0].text, u"abc");
    EXPECT_NE(announced.deliveredOn[0], &text);
    EXPECT_EQ(U16(ReadStr(nullptr, get, WString())), u"abc");

    Link* reset = NewLink(&store, &ValueStore::Reset, 1);
    SendEmpty(reset);
    SendEmpty(reset); // announced again, though nothing changed
    ASSERT_EQ(announced.Count(), 3u);
    // Entry 0 is the announcement made by Set; the two resets follow it.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(announced.values[i].kind, ValueKind::Integer);
        EXPECT_EQ(announced.values[i].integer, 16);
    }
    // Still 16 after the receiver consumed both announcements, so neither the stored nor the
    // initial value was given away.
    EXPECT_EQ(ReadInt(nullptr, get, 0), 16);
}

TEST(ValueStore, WithoutAnInitialValueResetAnnouncesNone) {
    DeliveryOn on;
    ValueStore store;
    Recorder announced;
    store.OnValue = announced.Entry();
    SendInt(NewLink(&store, &ValueStore::Set, 0), 3);
    SendEmpty(NewLink(&store, &ValueStore::Reset, 1));
    ASSERT_EQ(announced.Count(), 2u);
    // With no initial value, Reset still announces, and the 3 set before is gone.
    EXPECT_EQ(announced.values[1].kind, ValueKind::None);
    Value pulled = ReadData(nullptr, NewLink(&store, &ValueStore::GetValue, 0), nullptr);
    EXPECT_EQ(pulled.kind, ValueKind::None);
}
