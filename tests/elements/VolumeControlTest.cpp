/*
 * Checks how two channel volumes are packed into the one word that the wave output functions use,
 * and how they are taken apart again. The left channel is the low 16 bits and the right one the
 * high 16 bits. The tests call the methods directly and read the word back through the platform
 * layer, which SetUp puts into a known state first.
 */
#include "elements/VolumeControl.h"
#include "platform/MmSystem.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The volume without a sound card (the layer keeps the word), so that the machine's mixer stays as it is.
class VolumeControlTest : public ::testing::Test {
protected:
    DeliveryOn on;
    void SetUp() override {
        setenv("STARTSHELL_MIXER", "startshell-no-such-card", 1);
        // Four different bytes, so that swapped channels or halves would show: left is 0x0304
        // (772), right is 0x0102 (258).
        waveOutSetVolume(nullptr, 0x01020304);
    }
    void TearDown() override { unsetenv("STARTSHELL_MIXER"); }
    static DWORD Volume() {
        DWORD volume = 0;
        waveOutGetVolume(nullptr, &volume);
        return volume;
    }
};

} // namespace

TEST_F(VolumeControlTest, PacksBothChannelsHoldingEachWithinItsRange) {
    struct Case {
        int32_t left, right;
        DWORD word;
    };
    // Each channel is held to 0..65535 before packing, so that neither spills into the other:
    // 200000 becomes 0xFFFF and 10 becomes 0x000A, together 0x000AFFFF.
    const Case cases[] = {
        {32750, 32750, 0x7FEE7FEE}, {0, 65535, 0xFFFF0000},   {65535, 0, 0x0000FFFF},
        {200000, 10, 0x000AFFFF},   {-10, 65535, 0xFFFF0000}, {70000, -5, 0x0000FFFF},
    };
    for (const auto& c : cases) {
        Source left, right;
        left.value = MakeInt(c.left);
        right.value = MakeInt(c.right);
        VolumeControl control;
        control.LeftLink = left.Entry();
        control.RightLink = right.Entry();
        Value incoming;
        VolumeControl::SetVolume(&control, &incoming, 0);
        EXPECT_EQ(Volume(), c.word) << c.left << "," << c.right;
    }
}

TEST_F(VolumeControlTest, WithoutLinksTheIncomingValueIsTheLeftVolume) {
    VolumeControl control;
    Value incoming = MakeText(WString(u"4660"));
    VolumeControl::SetVolume(&control, &incoming, 0);
    // 4660 is 0x1234. The left channel uses up the incoming value, so the right one finds nothing
    // and becomes 0.
    EXPECT_EQ(Volume(), 0x00001234u);
    EXPECT_EQ(incoming.kind, ValueKind::None);
}

TEST_F(VolumeControlTest, GetSendsRightThenLeftAndDisabledTouchesNothing) {
    EventLog log;
    VolumeControl control;
    control.OnRight = log.Entry("right");
    control.OnLeft = log.Entry("left");
    Value incoming;
    VolumeControl::GetVolume(&control, &incoming, 0);
    control.Disabled = 1;
    Value set = MakeInt(99);
    VolumeControl::SetVolume(&control, &set, 0);
    EXPECT_EQ(Volume(), 0x01020304u);
    // A disabled control still sends to both links, but zeros in place of the volume.
    VolumeControl::GetVolume(&control, &incoming, 0);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"right:Integer 258", "left:Integer 772",
                                                     "right:Integer 0", "left:Integer 0"}));
}
