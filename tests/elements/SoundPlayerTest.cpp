/*
 * Runs Play once per row on a fresh player and compares the one request that reaches the
 * platform's sound layer with the row. A row pairs a mode with a set name and an incoming text, so
 * the request shows which of the two was used. The request log outlives the players, so it is
 * cleared before each run.
 */
#include "elements/SoundPlayer.h"
#include "platform/MmSystem.h"
#include "platform/crt/Utf8.h"
#include "platform/testing.h"
#include "tests/support/ElementHarness.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaveFile.h"

#include <gtest/gtest.h>

TEST(SoundPlayer, PlaysTheNamedFileInItsModeAndAlwaysSendsOnDone) {
    DeliveryOn on;
    TempFolder folder;
    folder.Write("click.wav", MakeWave(40));
    // The two lengths make the files tell apart by size: 40 gives 80 sample bytes, 80 gives 160.
    folder.Write("set.wav", MakeWave(80));
    const std::u16string click = folder.PlatformPath() + u"click.wav";
    const std::u16string set = folder.PlatformPath() + u"set.wav";
    struct Case {
        uint8_t mode;
        std::u16string fileName, incoming;
        std::u16string played; // empty: wave data from memory (a resource), which does not exist
        DWORD flags;
        DWORD sampleBytes;
        // None means Play took the incoming text as the name; String means it was left alone.
        uint8_t kindAfter;
    };
    // Modes 3 and 255 expect the same flags as mode 1, so an unknown mode plays asynchronously
    // without a loop.
    const Case cases[] = {
        {0, u"", click, click, SND_SYNC, 80, ValueKind::None},
        {1, u"", click, click, SND_ASYNC, 80, ValueKind::None},
        {2, u"", click, click, SND_ASYNC | SND_LOOP, 80, ValueKind::None},
        {3, u"", click, click, SND_ASYNC, 80, ValueKind::None},
        {255, u"", click, click, SND_ASYNC, 80, ValueKind::None},
        {1, set, click, set, SND_ASYNC, 160, ValueKind::String}, // the set name wins; the text stays
        {1, u"", u"SDMMC\\START\\click.wav", u"", SND_ASYNC | SND_MEMORY, 0, ValueKind::None},
        {0, u"", u"", u"", SND_SYNC | SND_MEMORY, 0, ValueKind::None},
    };
    for (const auto& c : cases) {
        PlatformTesting::ClearSoundRequests();
        SoundPlayer player;
        player.Mode = c.mode;
        player.FileName = WString(c.fileName.c_str());
        Recorder done;
        player.OnDone = done.Entry();
        Value incoming = MakeText(WString(c.incoming.c_str()));
        SoundPlayer::Play(&player, &incoming, 0);
        std::string what = "mode " + std::to_string(c.mode) + " " + ToUtf8(c.incoming);
        auto requests = PlatformTesting::SoundRequests();
        // Fatal, because requests[0] is read below.
        ASSERT_EQ(requests.size(), 1u) << what;
        EXPECT_EQ(requests[0].name, c.played) << what;
        EXPECT_EQ(requests[0].flags, c.flags) << what;
        EXPECT_EQ(requests[0].sampleBytes, c.sampleBytes) << what;
        EXPECT_EQ(done.Count(), 1u) << what;
        EXPECT_EQ(incoming.kind, c.kindAfter) << what;
    }
    // A null name stops a sound that is still playing, so an asynchronous one does not outlast the
    // test.
    PlaySoundW(nullptr, nullptr, 0);
}
