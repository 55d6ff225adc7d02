// Every tap that starts something, pages or switches the layout plays the click sound, always the device's
// "SDMMC\START\click.wav"; the close buttons and the section list play nothing.
#include "tests/scheme/ShellTest.h"

#include "tests/support/WaveFile.h"

#include <unistd.h>

namespace {

// One tap and the number of sounds it must cause. The entry count matters because it decides what
// the last small button is.
struct ClickCase {
    const char* name;
    int entries;
    // A plain function pointer, so the lambdas in the table can't capture anything; each finds its
    // window or rectangle when it is called, after the shell has started.
    void (*tap)();
    size_t sounds;
};

void TapCentre(const RECT& rect) {
    PlatformTesting::Tap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void TapOtherButton(const char* label) {
    RECT rect{};
    GetWindowRect(OtherButton(label), &rect);
    TapCentre(rect);
}

void TapSectionList() {
    for (const auto& info : PlatformTesting::ListWindows()) {
        if (info.visible && info.className == u"LISTBOX")
            PlatformTesting::Tap(info.screenRect.left + 5, info.screenRect.top + 5);
    }
}

// Sixteen entries fill the small grid, so button 15 is a program; with seventeen the same button
// becomes the page indicator. Both must click once.
const ClickCase ClickCases[] = {
    {"ProgramButton", 16, [] { TapCentre(SmallButtonRect(0)); }, 1},
    {"LastButtonOfASinglePage", 16, [] { TapCentre(SmallButtonRect(15)); }, 1},
    {"PageIndicator", 17, [] { TapCentre(SmallButtonRect(15)); }, 1},
    {"ExtraButton", 16, [] { TapOtherButton("settingsButtonSmall: Настройки"); }, 1},
    {"LayoutSpot", 16, &TapLayoutSpot, 1},
    {"SectionList", 16, &TapSectionList, 0},
    {"CloseButton", 16, [] { TapOtherButton("closeButtonSide: X"); }, 0},
};

void PrintTo(const ClickCase& click, std::ostream* out) {
    *out << click.name;
}

class ClickSoundTest : public ShellTest, public ::testing::WithParamInterface<ClickCase> {
protected:
    void SetUp() override {
        // Goes first, because the steps below already use the fixture's folder.
        ShellTest::SetUp();
        // The sound's name is relative: it is looked for in the current folder, not beside the shell.
        ASSERT_EQ(getcwd(previousFolder, sizeof previousFolder), previousFolder);
        ASSERT_EQ(chdir(folder.Path().c_str()), 0);
        // The second file has the same name but lies directly in the folder. The test's check of
        // the requested name tells which of the two was meant.
        folder.Write("SDMMC/START/click.wav", MakeWave(80));
        folder.Write("click.wav", MakeWave(80));
    }
    void TearDown() override {
        // The current folder belongs to the whole process, so without this step later tests would
        // run in this test's folder.
        EXPECT_EQ(chdir(previousFolder), 0);
        ShellTest::TearDown();
    }
    // On success getcwd returns this very buffer and on failure null, which is why SetUp compares
    // its result with the array.
    char previousFolder[4096] = {};
};

TEST_P(ClickSoundTest, PlaysTheDevicesClickSound) {
    WriteList(Lines({{"#0;40;\\P\\ctl.exe"}, Entries(1, GetParam().entries)}));
    Start();
    // Drops whatever was requested during the start, so that the counts below belong to the tap
    // alone.
    PlatformTesting::ClearSoundRequests();
    GetParam().tap();
    std::vector<PlatformTesting::SoundRequest> sounds = PlatformTesting::SoundRequests();
    ASSERT_EQ(sounds.size(), GetParam().sounds);
    for (const auto& sound : sounds) {
        EXPECT_EQ(sound.name, u"SDMMC\\START\\click.wav");
        // Compared as a whole, so an additional flag fails the test as much as a missing
        // SND_ASYNC.
        EXPECT_EQ(sound.flags, static_cast<DWORD>(SND_ASYNC));
        EXPECT_GT(sound.sampleBytes, 0u);
    }
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores, and no two may be alike.
INSTANTIATE_TEST_SUITE_P(Taps, ClickSoundTest, ::testing::ValuesIn(ClickCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
