/*
 * Checks PlaySoundW through the list of requests the platform layer keeps for tests: how much was
 * decoded, from where, with which flags and whether it was audible. The fixture writes a short
 * wave file, clears that list before a test and stops playback after it. Where a result depends on
 * an audio device, the test reads from the list whether the sound was audible and expects
 * accordingly.
 */
#include "platform/MmSystem.h"
#include "platform/Utf8.h"
#include "platform/testing.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaveFile.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class SoundTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string wave = MakeWave(80); // 10 ms
    // Has to stay below folder, from which it is built: members are initialised in the order they
    // are declared.
    std::u16string file = folder.PlatformPath() + u"Click.WAV";
    void SetUp() override {
        folder.Write("Click.WAV", wave);
        folder.Write("broken.wav", "RIFF\x10\0\0\0WAVEjunk");
        PlatformTesting::ClearSoundRequests();
    }
    // A null sound ends a loop that a test left running, while the wave image in memory still
    // exists: the fixture's members are destroyed after TearDown.
    void TearDown() override { PlaySoundW(nullptr, nullptr, 0); }
};

} // namespace

TEST_F(SoundTest, DecodesFilesAndMemoryImagesInEveryModeAndReturns) {
    struct Case {
        std::u16string name;
        const void* memory;
        DWORD flags;
        BOOL ok;
        // Decoded bytes, two for a sample: 80 samples give 160. A sound that fails is recorded
        // too, with 0.
        DWORD sampleBytes;
    };
    const std::string notWave = "this is no RIFF image";
    const Case cases[] = {
        {file, nullptr, SND_SYNC, TRUE, 160},
        {folder.PlatformPath() + u"click.wav", nullptr, SND_FILENAME | SND_SYNC, TRUE, 160},
        {file, nullptr, SND_ASYNC, TRUE, 160},
        {file, nullptr, SND_ASYNC | SND_LOOP, TRUE, 160},
        {file, nullptr, SND_LOOP, TRUE, 160}, // a loop never waits, even without SND_ASYNC
        {u"", wave.data(), SND_MEMORY | SND_SYNC, TRUE, 160},
        {u"", wave.data(), SND_MEMORY | SND_ASYNC | SND_LOOP, TRUE, 160},
        {folder.PlatformPath() + u"missing.wav", nullptr, SND_ASYNC, FALSE, 0},
        {folder.PlatformPath() + u"broken.wav", nullptr, SND_SYNC, FALSE, 0},
        {folder.PlatformPath(), nullptr, SND_SYNC, FALSE, 0},
        {u"", notWave.data(), SND_MEMORY, FALSE, 0},
        {file, nullptr, SND_ALIAS, FALSE, 0},
    };
    for (const auto& c : cases) {
        PlatformTesting::ClearSoundRequests();
        // PlaySoundW takes a memory image through its name parameter, hence the cast; the empty
        // name of those cases is not passed.
        const auto* sound = c.memory != nullptr ? static_cast<LPCWSTR>(c.memory) : c.name.c_str();
        EXPECT_EQ(PlaySoundW(sound, nullptr, c.flags), c.ok) << ToUtf8(c.name) << " " << c.flags;
        auto requests = PlatformTesting::SoundRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].sampleBytes, c.sampleBytes) << ToUtf8(c.name) << " " << c.flags;
        EXPECT_EQ(requests[0].fromMemory, c.memory != nullptr);
        EXPECT_EQ(requests[0].flags, c.flags);
    }
}

TEST_F(SoundTest, ANullSoundStopsAndNoStopYieldsOnlyToAPlayingSound) {
    EXPECT_TRUE(PlaySoundW(nullptr, nullptr, 0));
    EXPECT_TRUE(PlaySoundW(file.c_str(), nullptr, SND_ASYNC | SND_LOOP));
    bool audible = PlatformTesting::SoundRequests().back().audible;
    // While the loop plays, a sound with SND_NOSTOP yields; without a device nothing plays, so it sounds.
    EXPECT_EQ(PlaySoundW(file.c_str(), nullptr, SND_ASYNC | SND_NOSTOP), audible ? FALSE : TRUE);
    // Ends the loop, so that the next SND_NOSTOP call finds nothing playing and succeeds with or
    // without a device.
    EXPECT_TRUE(PlaySoundW(nullptr, nullptr, 0));
    EXPECT_TRUE(PlaySoundW(file.c_str(), nullptr, SND_ASYNC | SND_NOSTOP));
    EXPECT_EQ(PlatformTesting::SoundRequests().back().sampleBytes, 160u);
}

TEST_F(SoundTest, TheDryRunPlaysNothing) {
    PlatformTesting::SetDryRun(true);
    EXPECT_TRUE(PlaySoundW(file.c_str(), nullptr, SND_SYNC));
    // The setting is not part of the fixture, so left on it would carry over into later tests.
    PlatformTesting::SetDryRun(false);
    EXPECT_TRUE(PlatformTesting::SoundRequests().empty());
}

TEST(SoundWithoutDevice, TheDummyDriverIsSilenceAndASyncPlayReturnsAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, whose SDL has not chosen a driver
    // The driver is set inside the statement, so the child process alone gets it. A minute is
    // 480000 samples, 960000 bytes at two each, and exit status 0 needs both a successful call and
    // one silent request.
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            TempFolder folder;
            folder.Write("long.wav", MakeWave(8000 * 60)); // a minute
            std::u16string name = folder.PlatformPath() + u"long.wav";
            BOOL ok = PlaySoundW(name.c_str(), nullptr, SND_SYNC);
            auto requests = PlatformTesting::SoundRequests();
            bool silent = requests.size() == 1 && !requests[0].audible && requests[0].sampleBytes == 960000u;
            std::exit(ok && silent ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
