// A tap on a program button starts that entry's program, with an empty command line, and selects the
// entry in the section list; the screen stays as it was.
#include "tests/scheme/ShellTest.h"

#include "platform/WinUser.h"

namespace {

// One list file, the taps that lead to the right page, and the tap under test with the program and
// selection it must bring.
struct LaunchCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> tapsBefore; // buttons, as ProgramGrid names them
    std::string tapped;
    // Relative path with forward slashes, in the form SetUp gives to AddProgram; Started turns it
    // into what the launch log is compared with.
    std::string started;
    // Counts from 0 through the entries of the section, not through the buttons of the page.
    // Settings lines such as "#1" don't count.
    int selected; // the entry of the section list the tap selects
};

// The paged cases show the offset: seventeen small entries put 15 on the first page, so button 0
// of the second is entry 16, index 15. Ten large entries put 7 on the first page, so button 2 of
// the second has index 7 + 2 = 9, which is e10.
const LaunchCase LaunchCases[] = {
    {"EntryWithoutCaptionIsThePath", {"\\Windows\\calc.exe"}, {}, "small 0: calc", "Windows/calc.exe", 0},
    {"PathEndsAtTheFirstSemicolon",
     {"\\Windows\\pword.exe", "\\Windows\\calc.exe;Calculator;x"},
     {},
     "small 1: Calculator;x",
     "Windows/calc.exe",
     1},
    {"NameWithoutFolderIsTakenBesideTheShell", {"tool.exe"}, {}, "small 0: tool", "tool.exe", 0},
    {"LargeButtonStartsItsEntry",
     {"#1", "\\Windows\\pword.exe", "\\Windows\\calc.exe"},
     {},
     "large 1: calc",
     "Windows/calc.exe",
     1},
    {"LastSmallButtonOfASinglePageStartsTheSixteenthEntry",
     Entries(1, 16),
     {},
     "small 15: e16",
     "P/e16.exe",
     15},
    {"LastLargeButtonOfASinglePageStartsTheEighthEntry",
     Lines({{"#1"}, Entries(1, 8)}),
     {},
     "large 7: e8",
     "P/e8.exe",
     7},
    {"SecondPageCountsFromItsFirstEntry",
     Entries(1, 17),
     {"small 15: >>  1 / 2  >>"},
     "small 0: e16",
     "P/e16.exe",
     15},
    {"SecondLargePageCountsFromItsFirstEntry",
     Lines({{"#1"}, Entries(1, 10)}),
     {"large 7: >>  1 / 2  >>"},
     "large 2: e10",
     "P/e10.exe",
     9},
};

// GoogleTest finds this by its name and arguments and prints the case's name in messages instead
// of its raw bytes.
void PrintTo(const LaunchCase& launchCase, std::ostream* out) {
    *out << launchCase.name;
}

class LaunchTest : public ShellTest, public ::testing::WithParamInterface<LaunchCase> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (const char* program : {"Windows/calc.exe", "Windows/pword.exe", "tool.exe"})
            AddProgram(program);
        // Seventeen is the longest list in the table; a case with more entries needs a higher
        // limit here.
        for (int n = 1; n <= 17; ++n)
            AddProgram("P/e" + std::to_string(n) + ".exe");
    }

    // Takes the first visible list box, or null if there is none. Hidden ones are skipped, since
    // the window list contains them too.
    static HWND SectionList() {
        for (const auto& info : PlatformTesting::ListWindows()) {
            if (info.visible && info.className == u"LISTBOX")
                return info.handle;
        }
        return nullptr;
    }
};

TEST_P(LaunchTest, TapStartsTheEntrysProgram) {
    const LaunchCase& c = GetParam();
    WriteList(c.lines);
    Start();
    for (const auto& label : c.tapsBefore)
        TapProgram(label);
    // Taken after the paging taps and just before the tap under test, so that the comparison at
    // the end sees only what that tap changed.
    std::vector<std::string> before = ProgramGrid();
    TapProgram(c.tapped);
    EXPECT_EQ(Launches(1), (std::vector<std::string>{Started(c.started)}));
    // LB_GETCURSEL gives -1 when nothing is selected, so the cases that expect 0 do prove a
    // selection.
    EXPECT_EQ(SendMessageW(SectionList(), LB_GETCURSEL, 0, 0), c.selected);
    EXPECT_EQ(ProgramGrid(), before);
}

INSTANTIATE_TEST_SUITE_P(Taps, LaunchTest, ::testing::ValuesIn(LaunchCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
