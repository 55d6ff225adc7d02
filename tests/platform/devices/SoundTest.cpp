#include "platform/MmSystem.h"
#include "platform/crt/Utf8.h"
#include "platform/testing.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaveFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class SoundTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string wave = MakeWave(80); // 10 ms
    std::u16string file = folder.PlatformPath() + u"Click.WAV";
    void SetUp() override {
        folder.Write("Click.WAV", wave);
        folder.Write("broken.wav", "RIFF\x10\0\0\0WAVEjunk");
        PlatformTesting::ClearSoundRequests();
    }
    void TearDown() override { PlaySoundW(nullptr, nullptr, 0); }
};

} // namespace

// A sound that cannot be played leaves one line on standard error, the first time it is asked for.
TEST_F(SoundTest, DecodesFilesAndMemoryImagesInEveryModeAndReturns) {
    struct Case {
        std::u16string name;
        const void* memory;
        DWORD flags;
        BOOL ok;
        DWORD sampleBytes;
        std::string line; // the start of what standard error says, "" for nothing
    };
    const std::string notWave = "this is no RIFF image";
    const std::string cannot = "startshell: cannot play the sound ";
    const Case cases[] = {
        {file, nullptr, SND_SYNC, TRUE, 160, ""},
        {folder.PlatformPath() + u"click.wav", nullptr, SND_FILENAME | SND_SYNC, TRUE, 160, ""},
        {file, nullptr, SND_ASYNC, TRUE, 160, ""},
        {file, nullptr, SND_ASYNC | SND_LOOP, TRUE, 160, ""},
        {file, nullptr, SND_LOOP, TRUE, 160, ""}, // a loop never waits, even without SND_ASYNC
        {u"", wave.data(), SND_MEMORY | SND_SYNC, TRUE, 160, ""},
        {u"", wave.data(), SND_MEMORY | SND_ASYNC | SND_LOOP, TRUE, 160, ""},
        {folder.PlatformPath() + u"missing.wav", nullptr, SND_ASYNC, FALSE, 0,
         cannot + folder.Host("missing.wav") + ": "},
        {folder.PlatformPath() + u"broken.wav", nullptr, SND_SYNC, FALSE, 0,
         cannot + folder.Host("broken.wav") + ": "},
        {folder.PlatformPath() + u"broken.wav", nullptr, SND_ASYNC, FALSE, 0, ""}, // said once already
        {folder.PlatformPath(), nullptr, SND_SYNC, FALSE, 0, cannot + folder.Host() + ": "},
        {u"", notWave.data(), SND_MEMORY, FALSE, 0, cannot + "in memory: not a WAV image\n"},
        {file, nullptr, SND_ALIAS, FALSE, 0, ""},
    };
    for (const auto& c : cases) {
        PlatformTesting::ClearSoundRequests();
        const auto* sound = c.memory != nullptr ? static_cast<LPCWSTR>(c.memory) : c.name.c_str();
        testing::internal::CaptureStderr();
        EXPECT_EQ(PlaySoundW(sound, nullptr, c.flags), c.ok) << ToUtf8(c.name) << " " << c.flags;
        std::string written = testing::internal::GetCapturedStderr();
        auto requests = PlatformTesting::SoundRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].sampleBytes, c.sampleBytes) << ToUtf8(c.name) << " " << c.flags;
        EXPECT_EQ(requests[0].fromMemory, c.memory != nullptr);
        EXPECT_EQ(requests[0].flags, c.flags);
        EXPECT_EQ(written.substr(0, c.line.size()), c.line) << written;
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), c.line.empty() ? 0 : 1) << written;
    }
}

TEST_F(SoundTest, ANullSoundStopsAndNoStopYieldsOnlyToAPlayingSound) {
    EXPECT_TRUE(PlaySoundW(nullptr, nullptr, 0));
    EXPECT_TRUE(PlaySoundW(file.c_str(), nullptr, SND_ASYNC | SND_LOOP));
    bool audible = PlatformTesting::SoundRequests().back().audible;
    // While the loop plays, a sound with SND_NOSTOP yields; without a device nothing plays, so it sounds.
    EXPECT_EQ(PlaySoundW(file.c_str(), nullptr, SND_ASYNC | SND_NOSTOP), audible ? FALSE : TRUE);
    EXPECT_TRUE(PlaySoundW(nullptr, nullptr, 0));
    EXPECT_TRUE(PlaySoundW(file.c_str(), nullptr, SND_ASYNC | SND_NOSTOP));
    EXPECT_EQ(PlatformTesting::SoundRequests().back().sampleBytes, 160u);
}

TEST_F(SoundTest, TheDryRunPlaysNothing) {
    PlatformTesting::SetDryRun(true);
    EXPECT_TRUE(PlaySoundW(file.c_str(), nullptr, SND_SYNC));
    PlatformTesting::SetDryRun(false);
    EXPECT_TRUE(PlatformTesting::SoundRequests().empty());
}

TEST(SoundWithoutDevice, TheDummyDriverIsSilenceAndASyncPlayReturnsAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, whose SDL has not chosen a driver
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

namespace {

// A WAV image whose every sample is `level`, so that its samples can be told apart in a device's output.
std::string LevelWave(int frames, int rate, uint16_t level) {
    std::string wave = MakeWave(frames, rate);
    for (size_t at = wave.size() - static_cast<size_t>(frames) * 2; at < wave.size(); at += 2) {
        wave[at] = static_cast<char>(level & 0xFF);
        wave[at + 1] = static_cast<char>(level >> 8);
    }
    return wave;
}

// The 16-bit samples the device has written so far.
std::vector<uint16_t> Samples(const std::string& file) {
    std::string bytes = ReadFile(file);
    std::vector<uint16_t> samples(bytes.size() / 2);
    if (!samples.empty()) // an empty vector's data may be null, which memcpy must not get
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

size_t CountLevel(const std::vector<uint16_t>& samples, uint16_t level) {
    return static_cast<size_t>(std::count(samples.begin(), samples.end(), level));
}

// Checks, on SDL's disk device (which writes what it plays to a file), that a sound started while a loop
// plays ends the loop. Returns a failure's description, or nothing.
std::string CheckANewSoundEndsTheLoop() {
    constexpr uint16_t LoopLevel = 0x1111, NewLevel = 0x2222;
    constexpr int Rate = 44100, LoopFrames = 441; // 10 ms a round
    TempFolder folder;
    std::string output = folder.Host("device.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    std::string loop = LevelWave(LoopFrames, Rate, LoopLevel);
    std::string next = LevelWave(882, Rate, NewLevel);

    if (!PlaySoundW(reinterpret_cast<LPCWSTR>(loop.data()), nullptr, SND_MEMORY | SND_ASYNC | SND_LOOP) ||
        !PlatformTesting::SoundRequests().back().audible)
        return "the disk device did not take the loop";
    // A bound, not a timing: the loop goes round on the device until it is stopped.
    for (int step = 0; step < 400 && CountLevel(Samples(output), LoopLevel) < 3u * LoopFrames; ++step)
        usleep(5000);
    if (CountLevel(Samples(output), LoopLevel) < 3u * LoopFrames)
        return "the loop did not go round three times";

    // The new sound's device starts the file anew; a loop still playing would go on writing into it.
    if (!PlaySoundW(reinterpret_cast<LPCWSTR>(next.data()), nullptr, SND_MEMORY | SND_SYNC))
        return "the new sound did not play";
    std::vector<uint16_t> afterNew = Samples(output);
    usleep(100000); // several of the device's buffers
    std::vector<uint16_t> later = Samples(output);
    if (CountLevel(later, NewLevel) == 0)
        return "the device did not play the new sound";
    if (CountLevel(later, LoopLevel) != 0)
        return std::to_string(CountLevel(later, LoopLevel)) + " samples of the loop after the new sound";
    if (later.size() != afterNew.size())
        return "a device still plays after the new sound ended";
    return {};
}

} // namespace

TEST(SoundOnADevice, ANewSoundEndsALoopingOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, whose SDL has not chosen a driver
    EXPECT_EXIT(
        {
            std::string failure = CheckANewSoundEndsTheLoop();
            std::fputs(failure.c_str(), stderr);
            std::exit(failure.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
