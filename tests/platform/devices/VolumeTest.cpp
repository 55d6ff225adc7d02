#include "platform/MmSystem.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Points the layer at a mixer device that does not exist, so that the test neither depends on nor
// changes the machine's sound card: the layer then keeps the volume itself, and says once that the mixer
// named could not be used.
class VolumeWithoutCard : public ::testing::Test {
protected:
    void SetUp() override { setenv("STARTSHELL_MIXER", "startshell-no-such-card", 1); }
    void TearDown() override {
        unsetenv("STARTSHELL_MIXER");
        PlatformTesting::SetDryRun(false);
    }
};

} // namespace

TEST_F(VolumeWithoutCard, AGetReturnsTheWordLastSet) {
    for (DWORD word : {0x00000000u, 0x7FEE7FEEu, 0xFFFF0000u, 0x0000FFFFu, 0x12345678u, 0xFFFFFFFFu}) {
        EXPECT_EQ(waveOutSetVolume(nullptr, word), MMSYSERR_NOERROR);
        DWORD read = 0xDEADBEEF ^ word;
        EXPECT_EQ(waveOutGetVolume(nullptr, &read), MMSYSERR_NOERROR);
        EXPECT_EQ(read, word);
    }
}

// In a fresh process, so that the line has not been said yet; two sets, one line.
TEST_F(VolumeWithoutCard, AMixerNamedThatCannotBeUsedIsSaidOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            waveOutSetVolume(nullptr, 0x11111111);
            waveOutSetVolume(nullptr, 0x22222222);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^startshell: cannot set the volume: the mixer \"startshell-no-such-card\" cannot be opened: "
        "[^\n]+\n$");
}

TEST_F(VolumeWithoutCard, BadArgumentsAreResults) {
    DWORD read = 0;
    EXPECT_EQ(waveOutSetVolume(reinterpret_cast<HWAVEOUT>(1), 0), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(waveOutGetVolume(reinterpret_cast<HWAVEOUT>(1), &read), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(waveOutGetVolume(nullptr, nullptr), MMSYSERR_INVALPARAM);
}

TEST_F(VolumeWithoutCard, TheDryRunRecordsTheWord) {
    waveOutSetVolume(nullptr, 0x11112222);
    PlatformTesting::SetDryRun(true);
    EXPECT_FALSE(PlatformTesting::PlannedVolume().has_value());
    EXPECT_EQ(waveOutSetVolume(nullptr, 0x80008000), MMSYSERR_NOERROR);
    EXPECT_EQ(PlatformTesting::PlannedVolume(), 0x80008000u);
    DWORD read = 0;
    waveOutGetVolume(nullptr, &read);
    EXPECT_EQ(read, 0x80008000u);
}
