// The hidden spot between the grids switches the layout: the section is shown again from its first page on
// the other grid, and the extra buttons follow.
#include "tests/scheme/ShellTest.h"

namespace {

std::vector<std::string> Captions(const char* grid, int first, int last, int from = 0) {
    std::vector<std::string> shown;
    for (int n = first; n <= last; ++n)
        shown.push_back(std::string(grid) + " " + std::to_string(from + n - first) + ": e" +
                        std::to_string(n));
    return shown;
}

std::vector<std::string> With(std::vector<std::string> shown, const std::string& last) {
    shown.push_back(last);
    return shown;
}

class LayoutSwitchTest : public ShellTest {
protected:
    void WriteEntries(const std::string& settings, int count) const {
        std::vector<std::string> lines = {settings};
        for (int n = 1; n <= count; ++n)
            lines.push_back("\\P\\e" + std::to_string(n) + ".exe");
        WriteList(lines);
    }
    // The spot lies in the gap in the middle of both grids.
    static void TapHotSpot() {
        POINT centre{105 + 12, 115 + 5};
        ClientToScreen(FirstMainWindow, &centre);
        PlatformTesting::Tap(centre.x, centre.y);
    }
};

TEST_F(LayoutSwitchTest, SwitchShowsTheSectionAgainOnTheOtherGrid) {
    WriteEntries("#1;40;\\Windows\\ctl.exe/Setup", 10);
    Start();
    TapProgram("large 7: >>  1 / 2  >>");
    EXPECT_EQ(ProgramGrid(), With(Captions("large", 8, 10), "large 7: >>  2 / 2  >>"));
    const std::vector<std::vector<std::string>> grids = {
        Captions("small", 1, 10),
        With(Captions("large", 1, 7), "large 7: >>  1 / 2  >>"),
        Captions("small", 1, 10),
    };
    const std::vector<std::vector<std::string>> others = {
        {"settingsButtonSmall: setup", "closeButtonSide: X", "closeButtonBottom: X"},
        {"settingsButtonLarge: setup", "closeButtonSide: X", "closeButtonBottom: X"},
        {"settingsButtonSmall: setup", "closeButtonSide: X", "closeButtonBottom: X"},
    };
    for (size_t step = 0; step < grids.size(); ++step) {
        TapHotSpot();
        EXPECT_EQ(ProgramGrid(), grids[step]) << "after " << step + 1 << " switches";
        EXPECT_EQ(OtherButtons(), others[step]) << "after " << step + 1 << " switches";
    }
}

TEST_F(LayoutSwitchTest, SwitchToTheSmallGridCanStillPage) {
    WriteEntries("#1", 20);
    Start();
    TapHotSpot();
    EXPECT_EQ(ProgramGrid(), With(Captions("small", 1, 15), "small 15: >>  1 / 2  >>"));
    TapProgram("small 15: >>  1 / 2  >>");
    EXPECT_EQ(ProgramGrid(), With(Captions("small", 16, 20), "small 15: >>  2 / 2  >>"));
}

} // namespace
