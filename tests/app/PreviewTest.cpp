// The preview on fixture device folders: it runs as its own process, as a person runs it, and what it
// writes (pictures, report, status) is read back.
#include "app/preview/ListFile.h"
#include "platform/HostPath.h"
#include "platform/Utf8.h"
#include "tests/support/RecordingScript.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// Names inside a fixture folder: the host's form and the platform's "\\" form.
std::string In(const TempFolder& folder, const std::string& relative) {
    return folder.Path() + "/" + relative;
}

std::string PlatformIn(const TempFolder& folder, const std::string& relative) {
    return ToUtf8(PlatformPath(In(folder, relative)));
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built preview with the given arguments; its output goes to files in the scratch folder. The
// list files are read in code page 1251, whatever the machine's locale.
Outcome RunPreview(const std::vector<std::string>& arguments, const TempFolder& scratch) {
    std::string program = STARTSHELL_BUILD_DIR "/startshell-preview";
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> env{"STARTSHELL_CODEPAGE=1251"};
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string(*e).rfind("STARTSHELL_CODEPAGE=", 0) != 0)
            env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string outFile = In(scratch, "stdout.txt"), errFile = In(scratch, "stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Outcome outcome;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.out = ReadFile(outFile);
    outcome.err = ReadFile(errFile);
    return outcome;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    uint32_t At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
    }
};

Picture ReadPng(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return picture;
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
        picture.rgb.clear();
        return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return picture;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

size_t Occurrences(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

std::string Narrow(const std::u16string& text) {
    return ToUtf8(text);
}

class PreviewTest : public ::testing::Test {
protected:
    // The programs record their starts here: a dry run must leave the log unwritten.
    std::string Marks() const { return In(scratch, "marks.log"); }
    void AddProgram(const std::string& relative) const { WriteRecordingScript(device, relative, Marks()); }
    void WriteList(const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        device.Write("Resurs.txt", text);
    }
    // A name in the device folder as the shell names it, in the report's UTF-8.
    std::string Platform(const std::string& relative) const { return PlatformIn(device, relative); }
    std::string Started(const std::string& platformName, const std::string& host) const {
        return "starts " + platformName + " (" + host + ", exists, executable)";
    }
    Outcome Preview(std::vector<std::string> extra = {}) const {
        std::vector<std::string> arguments{device.Path(), "--out", In(scratch, "out")};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunPreview(arguments, scratch);
    }

    TempFolder device;
    TempFolder scratch;
};

// Two sections: the first small with a settings button and an autostart entry, the second large.
const std::vector<std::string> TwoSections = {
    "#0;50;P\\Set.exe/Setup", "$P\\auto.exe", "P\\a.exe;Alpha", "P\\b.exe", "Games", "&%1/%2", "#1",
    "P\\c.exe;Gamma",         "&S2 %1/%2",
};

class TwoSectionPreview : public PreviewTest {
protected:
    void SetUp() override {
        for (const char* program :
             {"P/Set.exe", "P/auto.exe", "P/a.exe", "P/b.exe", "P/c.exe", "Games/Chess.EXE"})
            AddProgram(program);
        WriteList(TwoSections);
        outcome = Preview();
    }
    Outcome outcome;
};

} // namespace

TEST_F(TwoSectionPreview, WritesEachScreenInBothLayoutsWithItsButtonsInTheirColours) {
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::set<std::string> written;
    for (const auto& item : std::filesystem::directory_iterator(In(scratch, "out")))
        written.insert(item.path().filename().string());
    EXPECT_EQ(written, (std::set<std::string>{"section1-page1-small.png", "section1-page1-large.png",
                                              "section2-page1-large.png", "section2-page1-small.png",
                                              "contact-sheet.png"}));
    // A point inside the face of a button, clear of its centred caption; the window's colour where no
    // button shows.
    struct Case {
        const char* file;
        int x, y;
        uint32_t rgb;
    } cases[] = {
        {"section1-page1-small.png", 5, 15, 0xFF0000},    // small button 0: Alpha
        {"section1-page1-small.png", 5, 45, 0xFF2000},    // small button 1: b
        {"section1-page1-small.png", 5, 75, 0xFF4000},    // small button 2: chess, found in the folder
        {"section1-page1-small.png", 5, 105, 0xA6CAF0},   // small button 3: no entry
        {"section1-page1-small.png", 125, 225, 0x0000FF}, // small button 15: the page indicator
        {"section1-page1-small.png", 245, 75, 0x00FF00},  // the settings button of the small layout
        {"section1-page1-large.png", 5, 30, 0xFF0000},    // large button 0
        {"section1-page1-large.png", 5, 150, 0xFFAB00},   // large button 2
        {"section1-page1-large.png", 125, 210, 0x0000FF}, // large button 7: the page indicator
        {"section1-page1-large.png", 245, 90, 0x00FF00},  // the settings button of the large layout
        {"section2-page1-large.png", 5, 30, 0xFF0000},    // large button 0: Gamma
        {"section2-page1-large.png", 5, 90, 0xA6CAF0},    // large button 1: no entry
        {"section2-page1-large.png", 245, 90, 0xA6CAF0},  // the settings line of section 2 hid the extras
        {"section2-page1-small.png", 5, 15, 0xFF0000},    // small button 0: Gamma
        {"section2-page1-small.png", 125, 225, 0x0000FF}, // small button 15: the page indicator
    };
    for (const Case& c : cases) {
        Picture picture = ReadPng(In(scratch, std::string("out/") + c.file));
        ASSERT_EQ(picture.width, 320) << c.file;
        EXPECT_EQ(picture.At(c.x, c.y), c.rgb) << c.file << " at " << c.x << "," << c.y;
    }
}

TEST_F(TwoSectionPreview, ContactSheetShowsEveryScreenUnderItsLabel) {
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    Picture sheet = ReadPng(In(scratch, "out/contact-sheet.png"));
    ASSERT_GT(sheet.width, 4 * 320);
    std::vector<Picture> screens;
    for (const char* name :
         {"section1-page1-small", "section1-page1-large", "section2-page1-large", "section2-page1-small"})
        screens.push_back(ReadPng(In(scratch, std::string("out/") + name + ".png")));
    // Each screen stands whole somewhere on the sheet, with dark label ink in the strip above it.
    for (size_t i = 0; i < screens.size(); ++i) {
        bool found = false;
        for (int left = 0; left + 320 <= sheet.width && !found; ++left) {
            for (int top = 0; top + 320 <= sheet.height && !found; ++top) {
                if (sheet.At(left, top) != screens[i].At(0, 0) ||
                    sheet.At(left + 5, top + 15) != screens[i].At(5, 15))
                    continue;
                bool same = true;
                for (int y = 0; y < 320 && same; y += 7) {
                    for (int x = 0; x < 320 && same; x += 7)
                        same = sheet.At(left + x, top + y) == screens[i].At(x, y);
                }
                if (!same)
                    continue;
                found = true;
                bool ink = false;
                for (int y = std::max(0, top - 20); y < top && !ink; ++y) {
                    for (int x = left; x < left + 200 && !ink; ++x)
                        ink = (sheet.At(x, y) & 0xFF) < 0x80;
                }
                EXPECT_TRUE(ink) << "no label above screen " << i;
            }
        }
        EXPECT_TRUE(found) << "screen " << i << " is not on the sheet";
    }
}

TEST_F(TwoSectionPreview, ReportsWhatEachButtonStartsAndStartsNothing) {
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::vector<std::string> report = Lines(outcome.out);
    std::string folder = Narrow(device.PlatformPath());
    const std::string expected[] = {
        "  " + Started(Platform("P/auto.exe"), In(device, "P/auto.exe")) + ", line 2",
        "Section 1 (lines 1 to 6)",
        "  layout: small (16 buttons)",
        "  volume: left 32750, right 32750 (word 0x7FEE7FEE), set by line 1",
        "  volume: left 32750, right 32750 (word 0x7FEE7FEE), kept from before",
        // The settings line's fields arrive in lower case; the layer finds the file in any case.
        "    settingsButtonSmall \"setup\": " + Started(folder + "p\\set.exe", In(device, "P/Set.exe")),
        "    page 1, button 0 \"Alpha\": " + Started(Platform("P/a.exe"), In(device, "P/a.exe")) + ", line 3",
        "    page 1, button 1 \"b\": " + Started(Platform("P/b.exe"), In(device, "P/b.exe")) + ", line 4",
        "    page 1, button 2 \"chess\": " +
            Started(folder + "Games\\chess.exe", In(device, "Games/Chess.EXE")) + ", line 5",
        "    page 1, page indicator \"1/1\"",
        "Section 2 (lines 7 to 9)",
        "  layout: large (8 buttons)",
        "  extra buttons: none",
        "    page 1, button 0 \"Gamma\": " + Started(Platform("P/c.exe"), In(device, "P/c.exe")) + ", line 8",
        "    page 1, page indicator \"S2 1/1\"",
        "Warnings: none",
    };
    for (const std::string& line : expected)
        EXPECT_EQ(Occurrences(report, line), 1u) << line << "\nin:\n" << outcome.out;
    // A started program would have written its line by now; the dry run starts none, autostart included.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::filesystem::exists(Marks()));
}

TEST_F(PreviewTest, WarnsOnceForEachLineThatWillNotDoWhatItSeemsTo) {
    AddProgram("P/a.exe");
    device.Write("P/noexec.exe", "not a program");
    device.Write("Empty/readme.txt", "no programs here");
    std::string longName = "P\\" + std::string(5000, 'x') + ".exe";
    WriteList({"#0;50;missing.exe/Go", "$gone.exe", "P\\a.exe;A", "P\\noexec.exe", "\\NoSuch\\CALC.EXE",
               "Empty", "a#b$c", longName, "\xCF\xF0\x98.exe", "&x", "P\\a.exe"});
    struct Case {
        size_t line;
        std::string message;
    } cases[] = {
        {1, "starts missing.exe, which is not found"},
        {2, "starts gone.exe, which is not found"},
        {4, "starts " + Platform("P/noexec.exe") + ", which is not executable"},
        {5, "is a folder line, and names no folder (\".exe\" is matched in lower case only"},
        {6, "is a folder line, and its folder holds no \"*.exe\" file"},
        {7, "holds both \"#\" and \"$\""},
        {8, "is 5006 characters long; the shell reads 4095"},
        {9, "holds bytes that the ANSI code page 1251 has no character for"},
        {11, "the last section has no end-of-section line"},
    };
    Outcome plain = Preview();
    EXPECT_EQ(plain.status, 0) << plain.err;
    std::vector<std::string> report = Lines(plain.out);
    for (const Case& c : cases) {
        std::string start = "  line " + std::to_string(c.line) + " ";
        size_t count = std::count_if(report.begin(), report.end(), [&](const std::string& l) {
            return l.rfind(start, 0) == 0 && l.find(c.message) != std::string::npos;
        });
        EXPECT_EQ(count, 1u) << c.message << "\nin:\n" << plain.out;
    }
    EXPECT_FALSE(std::any_of(report.begin(), report.end(), [](const std::string& l) {
        return l.rfind("  line 3 ", 0) == 0 || l.rfind("  line 10 ", 0) == 0;
    })) << plain.out;
    EXPECT_EQ(Preview({"--strict"}).status, 1);
}

TEST_F(PreviewTest, ExitStatusesAndMessages) {
    AddProgram("P/a.exe");
    WriteList({"P\\a.exe"});
    device.Write("other.txt", "P\\a.exe\r\n");
    TempFolder empty;
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out; // expected in standard output
        std::string err; // expected in standard error
    } cases[] = {
        {{"--help"}, 0, "usage: startshell-preview FOLDER [--out DIR] [--strict]", ""},
        {{device.Path(), "--strict"}, 0, "Warnings: none", ""},
        {{In(device, "Resurs.txt"), "--strict"}, 0, "Warnings: none", ""},
        {{}, 2, "", "no FOLDER given"},
        {{In(device, "missing")}, 2, "", "no such folder or file"},
        {{empty.Path()}, 2, "", "there is no Resurs.txt"},
        {{In(device, "other.txt")}, 2, "", "reads only a file named Resurs.txt"},
        {{device.Path(), "--bogus"}, 2, "", "unexpected argument \"--bogus\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--out", In(scratch, "out")});
        if (c.arguments.size() == 1 && c.arguments[0] == "--help")
            arguments = c.arguments;
        Outcome outcome = RunPreview(arguments, scratch);
        std::string what = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(outcome.status, c.status) << what << "\n" << outcome.err;
        EXPECT_NE(outcome.out.find(c.out), std::string::npos) << what << "\n" << outcome.out;
        EXPECT_NE(outcome.err.find(c.err), std::string::npos) << what << "\n" << outcome.err;
    }
}

TEST(ListFileTest, FindsKindsAndSectionsAsTheShellsPassesDo) {
    struct Case {
        std::vector<std::u16string> lines;
        std::vector<LineKind> kinds;
        std::vector<size_t> sections;
    } cases[] = {
        {{u"a.exe", u"b", u"", u"&x"},
         {LineKind::Program, LineKind::Folder, LineKind::Empty, LineKind::SectionEnd},
         {0, 0, 0, 0}},
        {{u"&", u"x.exe", u"&", u"* tail"},
         {LineKind::SectionEnd, LineKind::Program, LineKind::SectionEnd, LineKind::Comment},
         {0, 1, 1, 2}},
        {{u"* $x #y &z", u"$a#b", u"#a&b", u"line.EXE", u"a.exe;x&y"},
         {LineKind::Comment, LineKind::Autostart, LineKind::Settings, LineKind::Folder, LineKind::SectionEnd},
         {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ListFile file = ClassifyLines(c.lines);
        std::vector<LineKind> kinds;
        std::vector<size_t> sections;
        for (const ListLine& line : file.lines) {
            kinds.push_back(line.kind);
            sections.push_back(line.section);
        }
        EXPECT_EQ(kinds, c.kinds) << Narrow(c.lines.front());
        EXPECT_EQ(sections, c.sections) << Narrow(c.lines.front());
    }
}

TEST(ListFileTest, FindsTheZeroByteAndCountsTheLinesItDrops) {
    TempFolder folder;
    struct Case {
        std::string bytes;
        std::optional<ZeroByte> zero;
    } cases[] = {
        {"a.exe\r\nb.exe\r\n", std::nullopt},
        {std::string("a.exe\r\nb") + '\0' + "x.exe\r\nc.exe\r\n\r\nd", ZeroByte{2, 3}},
        {std::string(1, '\0') + "a\nb\n", ZeroByte{1, 1}},
        {std::string("a\n") + '\0', ZeroByte{2, 0}},
    };
    for (const Case& c : cases) {
        folder.Write("Resurs.txt", c.bytes);
        std::optional<ZeroByte> zero = FindZeroByte(PlatformPath(In(folder, "Resurs.txt")));
        ASSERT_EQ(zero.has_value(), c.zero.has_value()) << c.bytes;
        if (zero) {
            EXPECT_EQ(zero->line, c.zero->line) << c.bytes;
            EXPECT_EQ(zero->droppedLines, c.zero->droppedLines) << c.bytes;
        }
    }
}
