// The hidden spot between the grids switches the layout: the section is shown again from its first page on
// the other grid, and the extra buttons follow.
#include "tests/scheme/ShellTest.h"

namespace {

using LayoutSwitchTest = ShellTest;

TEST_F(LayoutSwitchTest, SwitchShowsTheSectionAgainOnTheOtherGrid) {
    WriteList(Lines({{"#1;40;\\Windows\\ctl.exe/Setup"}, Entries(1, 10)}));
    Start();
    TapProgram("large 7: >>  1 / 2  >>");
    EXPECT_EQ(ProgramGrid(), Page("large", 8, 10, ">>  2 / 2  >>"));
    const std::vector<std::vector<std::string>> grids = {
        Page("small", 1, 10),
        Page("large", 1, 7, ">>  1 / 2  >>"),
        Page("small", 1, 10),
    };
    const std::vector<std::vector<std::string>> others = {
        {"settingsButtonSmall: setup", "closeButtonSide: X", "closeButtonBottom: X"},
        {"settingsButtonLarge: setup", "closeButtonSide: X", "closeButtonBottom: X"},
        {"settingsButtonSmall: setup", "closeButtonSide: X", "closeButtonBottom: X"},
    };
    for (size_t step = 0; step < grids.size(); ++step) {
        // A second apart: a tap soon after the last one is a double click, which does not switch again.
        PlatformTesting::RunUntil(PlatformTesting::Now() + 1000);
        TapLayoutSpot();
        EXPECT_EQ(ProgramGrid(), grids[step]) << "after " << step + 1 << " switches";
        EXPECT_EQ(OtherButtons(), others[step]) << "after " << step + 1 << " switches";
    }
}

TEST_F(LayoutSwitchTest, AQuickDoubleTapSwitchesOnce) {
    WriteList(Lines({{"#1"}, Entries(1, 10)}));
    Start();
    TapLayoutSpot();
    TapLayoutSpot();
    EXPECT_EQ(ProgramGrid(), Page("small", 1, 10)) << "press, then double click: one switch";
    PlatformTesting::RunUntil(PlatformTesting::Now() + 1000);
    TapLayoutSpot();
    EXPECT_EQ(ProgramGrid(), Page("large", 1, 7, ">>  1 / 2  >>")) << "a tap a second later switches back";
}

TEST_F(LayoutSwitchTest, SwitchToTheSmallGridCanStillPage) {
    WriteList(Lines({{"#1"}, Entries(1, 20)}));
    Start();
    TapLayoutSpot();
    EXPECT_EQ(ProgramGrid(), Page("small", 1, 15, ">>  1 / 2  >>"));
    TapProgram("small 15: >>  1 / 2  >>");
    EXPECT_EQ(ProgramGrid(), Page("small", 16, 20, ">>  2 / 2  >>"));
}

} // namespace
