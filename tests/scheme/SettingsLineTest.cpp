// A section's settings line: the layout, the volume, and the extra buttons with their programs and
// captions.
#include "tests/scheme/ShellTest.h"

#include "platform/MmSystem.h"

namespace {

// The volume word before the shell starts, so that a line that leaves the volume alone shows.
constexpr DWORD VolumeBefore = 0x12341234;

// The close buttons end each expected list below because OtherButtons reports in creation order
// and they are created last.
const std::string SideX = "closeButtonSide: X";
const std::string BottomX = "closeButtonBottom: X";

// One settings line and the whole screen it must produce. The lists are compared for equality,
// order included, so a button that should have stayed hidden fails a case just as a missing one
// does.
struct SettingsCase {
    const char* name;
    const char* line;
    const char* firstButton; // where the section's one entry appears: the layout in force
    DWORD volume;
    std::vector<std::string> others;
};

// A volume field of N gives N * 655 in the low and the high 16 bits: 40 gives 26200, 50 gives
// 32750 and 100 gives 65500, which is 0xFFDC. Multiplying by 0x10001 copies a 16-bit value into
// both halves. The case for 100 is spelled as 0xFFDCFFDC because 65500 * 0x10001 does not fit in
// an int.
const SettingsCase SettingsCases[] = {
    {"LayoutOneIsLargeAndKeepsTheVolume", "#1", "large 0: calc", VolumeBefore, {SideX, BottomX}},
    {"NonNumericLayoutIsSmall", "#x1", "small 0: calc", VolumeBefore, {SideX, BottomX}},
    {"EmptyVolumeIsSilence", "#0;", "small 0: calc", 0, {SideX, BottomX}},
    {"VolumeIsTimes655OnBothChannels", "#0;100", "small 0: calc", 0xFFDCFFDC, {SideX, BottomX}},
    {"VolumeFortyIs26200", "#0;40", "small 0: calc", 26200 * 0x10001, {SideX, BottomX}},
    {"OneCharacterFieldLeavesItsButtonHidden", "#0;50;x", "small 0: calc", 32750 * 0x10001, {SideX, BottomX}},
    {"SettingsProgramWithCaptionInLowerCase",
     "#1;50;\\Windows\\Ctl.exe/Setup",
     "large 0: calc",
     32750 * 0x10001,
     {"settingsButtonLarge: setup", SideX, BottomX}},
    {"EmptySettingsFieldIsSkipped",
     "#1;50;;\\Windows\\kbd.exe",
     "large 0: calc",
     32750 * 0x10001,
     {"keyboardButtonLargeSide: Клав.", "keyboardButtonLargeBottom: Клав.", SideX, BottomX}},
    {"EmptyKeyboardCaptionIsApplied",
     "#0;50;;\\Windows\\kbd.exe/",
     "small 0: calc",
     32750 * 0x10001,
     {"keyboardButtonSmallSide: ", "keyboardButtonSmallBottom: ", SideX, BottomX}},
    {"EmptySettingsCaptionKeepsTheDefault",
     "#0;50;\\Windows\\ctl.exe/",
     "small 0: calc",
     32750 * 0x10001,
     {"settingsButtonSmall: Настройки", SideX, BottomX}},
    {"LayoutTwoShowsBothCopiesOfAnExtraButton",
     "#2;50;\\Windows\\ctl.exe",
     "large 0: calc",
     32750 * 0x10001,
     {"settingsButtonSmall: Настройки", "settingsButtonLarge: Настр.", SideX, BottomX}},
    {"AllThreeExtraButtons",
     "#0;40;\\Windows\\ctlpnl.exe/Setup;\\Windows\\keyb.exe;\\Windows\\reset.exe/Restart;x",
     "small 0: calc",
     26200 * 0x10001,
     {"settingsButtonSmall: setup", "keyboardButtonSmallSide: клав.", "keyboardButtonSmallBottom: клавиатура",
      "resetButtonSmallSide: restart;x", "resetButtonSmallBottom: restart;x", SideX, BottomX}},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const SettingsCase& settingsCase, std::ostream* out) {
    *out << settingsCase.name;
}

class SettingsLineTest : public ShellTest, public ::testing::WithParamInterface<SettingsCase> {};

// The list holds one section with one entry and no end-of-section line, so the grid must show
// exactly that one button, without an indicator.
TEST_P(SettingsLineTest, ConfiguresLayoutVolumeAndExtraButtons) {
    // This has to come before Start: a line without a volume field is recognised by this value
    // still being there afterwards.
    waveOutSetVolume(0, VolumeBefore);
    WriteList({GetParam().line, "\\Windows\\calc.exe"});
    Start();
    EXPECT_EQ(ProgramGrid(), (std::vector<std::string>{GetParam().firstButton}));
    DWORD volume = 0;
    waveOutGetVolume(0, &volume);
    EXPECT_EQ(volume, GetParam().volume);
    EXPECT_EQ(OtherButtons(), GetParam().others);
}

// The case name becomes the test name's suffix, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(SettingsLines, SettingsLineTest, ::testing::ValuesIn(SettingsCases),
                         [](const auto& test) { return std::string(test.param.name); });

using SectionSettingsTest = ShellTest;

TEST_F(SectionSettingsTest, LastSettingsStayUntilAnotherSettingsLine) {
    WriteList({"#0;40;;\\Windows\\kbd.exe/Keys", "\\P\\a.exe", "&%1/%2", // configures the keyboard buttons
               "\\P\\b.exe", "&%1/%2",                                   // keeps them
               "#0;40", "\\P\\c.exe", "&%1/%2"});                        // hides them again
    const std::vector<std::string> keys = {"keyboardButtonSmallSide: keys", "keyboardButtonSmallBottom: keys",
                                           SideX, BottomX};
    // Three sections but four screens: the tap in section 3 goes round to section 1, whose
    // settings line applies again and brings back the buttons that section 3 had hidden.
    const std::vector<std::vector<std::string>> screens = {keys, keys, {SideX, BottomX}, keys};
    Start();
    for (size_t step = 0; step < screens.size(); ++step) {
        // Step 0 checks the screen as started. Each later step first taps the indicator on the
        // last small button, and as each section has a single page, that leads to the next
        // section.
        if (step > 0)
            TapProgram("small 15: 1/1");
        // Steps 0 to 3 are reported as sections 1, 2, 3 and 1.
        EXPECT_EQ(OtherButtons(), screens[step]) << "in section " << step % 3 + 1;
    }
}

// The button is named as OtherButtons labels it, caption included; the program is a host path
// relative to the fixture folder.
struct ExtraLaunch {
    const char* line;
    const char* button;
    const char* started;
};

class ExtraButtonTest : public ShellTest, public ::testing::WithParamInterface<ExtraLaunch> {};

TEST_P(ExtraButtonTest, TapStartsTheConfiguredProgram) {
    // All three programs exist in each case, so a button tied to the wrong one leaves a wrong log
    // line instead of none.
    for (const char* program : {"Windows/Ctl.exe", "Windows/Kbd.exe", "Windows/Rst.exe"})
        AddProgram(program);
    WriteList({GetParam().line});
    Start();
    TapOther(GetParam().button);
    EXPECT_EQ(Launches(1), (std::vector<std::string>{Started(GetParam().started)}));
}

// Between them the two lines give each of the three programs once with a caption of its own and
// once without, so both kinds of label are tapped. A configured caption shows in lower case:
// "Setup" becomes "setup".
const char* const SmallExtras = "#0;40;\\Windows\\Ctl.exe/Setup;\\Windows\\Kbd.exe;\\Windows\\Rst.exe";
const char* const LargeExtras = "#1;40;\\Windows\\Ctl.exe;\\Windows\\Kbd.exe/Keys;\\Windows\\Rst.exe/Again";

// Each layout has five buttons for three programs, as keyboard and reset stand both at the side
// and at the bottom; both copies must start the same program.
INSTANTIATE_TEST_SUITE_P(
    ExtraButtons, ExtraButtonTest,
    ::testing::Values(ExtraLaunch{SmallExtras, "settingsButtonSmall: setup", "Windows/Ctl.exe"},
                      ExtraLaunch{SmallExtras, "keyboardButtonSmallSide: клав.", "Windows/Kbd.exe"},
                      ExtraLaunch{SmallExtras, "keyboardButtonSmallBottom: клавиатура", "Windows/Kbd.exe"},
                      ExtraLaunch{SmallExtras, "resetButtonSmallSide: Сброс", "Windows/Rst.exe"},
                      ExtraLaunch{SmallExtras, "resetButtonSmallBottom: Сброс", "Windows/Rst.exe"},
                      ExtraLaunch{LargeExtras, "settingsButtonLarge: Настр.", "Windows/Ctl.exe"},
                      ExtraLaunch{LargeExtras, "keyboardButtonLargeSide: keys", "Windows/Kbd.exe"},
                      ExtraLaunch{LargeExtras, "keyboardButtonLargeBottom: keys", "Windows/Kbd.exe"},
                      ExtraLaunch{LargeExtras, "resetButtonLargeSide: again", "Windows/Rst.exe"},
                      ExtraLaunch{LargeExtras, "resetButtonLargeBottom: again", "Windows/Rst.exe"}));

} // namespace
