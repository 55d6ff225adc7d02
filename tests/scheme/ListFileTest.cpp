// What the lines of the program list file put on the screen and start at start-up: the kinds of line,
// captions, folder lines, and a missing file.
#include "tests/scheme/ShellTest.h"

#include "platform/crt/Utf8.h"

namespace {

// Each list ends with an autostart line of this program, so that the wrong start of an earlier line has
// had its chance to show in the log by the time this one is there.
const char* const Sentinel = "Windows/sentinel.exe";

struct ListCase {
    const char* name;
    std::vector<std::string> lines; // "{dir}" stands for the shell's folder in the platform's form
    std::vector<std::string> grid;
    std::vector<std::string> autostarted;
};

const ListCase ListCases[] = {
    {"ProgramEntriesWithAndWithoutCaption",
     {"\\Windows\\calc.exe", "\\Windows\\pword.exe;Word"},
     {"small 0: calc", "small 1: Word"},
     {}},
    {"CapitalExeIsAFolderThatFindsNothing", {"\\Windows\\CALC.EXE"}, {}, {}},
    {"AutostartLinesStartInsteadOfShowing",
     {"abc$\\Windows\\gps.exe", "$\\Windows\\calc.exe"},
     {},
     {"Windows/calc.exe", "Windows/gps.exe"}},
    {"AStarAnywhereMakesAComment",
     {"* \\Windows\\calc.exe", "\\Windows\\calc.exe *", "*$\\Windows\\gps.exe", "\\Windows\\pword.exe"},
     {"small 0: pword"},
     {}},
    {"SettingsAndAutostartAtOnceDoNothing",
     {"#1;$\\Windows\\gps.exe", "\\Windows\\calc.exe"},
     {"small 0: calc"},
     {}},
    {"FolderLineOffersEveryExeOfItsTree", {"{dir}Games"}, {"small 0: chess", "small 1: mines"}, {}},
    {"TextAfterExeBelongsToThePath", {"\\Windows\\app.exe -x"}, {"small 0: app.ex"}, {}},
    {"CaptionIsEverythingAfterTheFirstSemicolon",
     {"\\Windows\\calc.exe;", "\\Windows\\calc.exe;A;B"},
     {"small 0: ", "small 1: A;B"},
     {}},
    {"NameRuleTakesTheFileNameWithoutExe",
     {"\\Program Files\\Tools\\Notes.exe", "notes.exe", "a.exe"},
     {"small 0: Notes", "small 1: notes", "small 2: a"},
     {}},
    {"EmptyLinesAreIgnored", {"", "\\Windows\\calc.exe", ""}, {"small 0: calc"}, {}},
};

void PrintTo(const ListCase& listCase, std::ostream* out) {
    *out << listCase.name;
}

class ListFileTest : public ShellTest, public ::testing::WithParamInterface<ListCase> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (const char* program : {"Windows/calc.exe", "Windows/pword.exe", "Windows/gps.exe", Sentinel})
            AddProgram(program);
        folder.Write("Games/Chess.EXE", "");
        folder.Write("Games/sub/Mines.exe", "");
        folder.Write("Games/readme.txt", "");
    }
};

TEST_P(ListFileTest, ShowsAndStartsWhatTheLinesSay) {
    std::vector<std::string> lines;
    for (std::string line : GetParam().lines) {
        if (size_t at = line.find("{dir}"); at != std::string::npos)
            line.replace(at, 5, PlatformName());
        lines.push_back(line);
    }
    lines.push_back("$\\Windows\\sentinel.exe");
    WriteList(lines);
    Start();
    EXPECT_EQ(ProgramGrid(), GetParam().grid);
    std::vector<std::string> expected;
    for (const auto& program : GetParam().autostarted)
        expected.push_back(Started(program));
    expected.push_back(Started(Sentinel));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Launches(expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(LineKinds, ListFileTest, ::testing::ValuesIn(ListCases),
                         [](const auto& test) { return std::string(test.param.name); });

using MissingListTest = ShellTest;

TEST_F(MissingListTest, ShowsOnlyTheCloseButtonsTheBarsAndTheEmptyList) {
    Start();
    std::vector<std::u16string> shown;
    for (const auto& info : PlatformTesting::ListWindows()) {
        if (info.visible && info.parent != nullptr)
            shown.push_back(info.className + u" " + info.text);
    }
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"STATIC ", u"LISTBOX ", u"BUTTON X", u"BUTTON X",
                                                  u"msctls_progress32 ", u"msctls_progress32 "}));
}

} // namespace
