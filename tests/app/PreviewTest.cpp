// The preview on fixture device folders: it runs as its own process, as a person runs it, and what it
// writes (pictures, report, status) is read back.
#include "app/preview/ListFile.h"
#include "platform/crt/Utf8.h"
#include "platform/kernel/HostPath.h"
#include "tests/support/RecordingScript.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>

// Checks a command-line tool from the outside and its line classifier from the inside. A test
// fills a temporary device folder, runs the executable through RunPreview, and compares the exit
// status, the text or JSON report and the PNG pictures with what the list file should give. The
// fixtures build on PreviewTest, which owns the device folder and a separate scratch folder for
// output; recording programs in the device folder log their starts, so a run can be shown to have
// started nothing. The last two tests call ClassifyLines and FindZeroByte directly.
extern char** environ;

namespace {

// Names inside a fixture folder: the host's form and the platform's "\\" form.
std::string In(const TempFolder& folder, const std::string& relative) {
    return folder.Path() + "/" + relative;
}

// Gives the path as the shell would write it, so tests can put absolute folder lines in a list and
// look for the same name in the report.
std::string PlatformIn(const TempFolder& folder, const std::string& relative) {
    return ToUtf8(PlatformPath(In(folder, relative)));
}

// status stays -1 when the program could not be started, so such a run matches none of the exit
// statuses 0, 1 and 2 that the tests expect.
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
    // args holds bare pointers into the strings of argv, so argv has to be complete before this
    // loop: adding to it later could move the strings and leave the pointers dangling.
    for (std::string& a : argv)
        args.push_back(a.data());
    // posix_spawn finds the end of the argument list, and of the environment below, by a null
    // pointer.
    args.push_back(nullptr);
    // The fixed code page goes in first and an inherited setting of the same name is skipped, so
    // the child sees one value for it. The other variables pass through.
    std::vector<std::string> env{"STARTSHELL_CODEPAGE=1251"};
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string(*e).rfind("STARTSHELL_CODEPAGE=", 0) != 0)
            env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // Output goes to files and not to pipes, so waitpid can simply block: a full pipe that nobody
    // drains would hang both sides. O_TRUNC lets a second run reuse the names, as the first run's
    // text is by then copied into its Outcome.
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
        // A child killed by a signal gets 128 plus the signal number, as shells report it: signal
        // 11 reads 139 and cannot be taken for an ordinary exit status of 1 or 2.
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.out = ReadFile(outFile);
    outcome.err = ReadFile(errFile);
    return outcome;
}

// Pixels lie row after row, three bytes each with no padding. In a picture 320 wide, the pixel at
// 5,15 starts at byte (15 * 320 + 5) * 3 = 14415. At returns it as 0xRRGGBB and does not check x
// and y against the size.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    uint32_t At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
    }
};

// Reads through libpng's simplified API. A failure in either step returns a picture of width 0
// without pixels; the size is filled in last, once the pixels are there.
Picture ReadPng(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return picture;
    // The format has to be set before PNG_IMAGE_SIZE, which computes the buffer size from it; RGB
    // gives the three bytes per pixel that At relies on. The row stride of 0 passed below asks for
    // tightly packed rows.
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

// A newline at the very end adds no empty last line, because getline yields nothing after it.
// Indentation is kept, and the report tests match on it.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Compares whole lines, so a line that merely contains the wanted text does not count.
size_t Occurrences(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

std::string Narrow(const std::u16string& text) {
    return ToUtf8(text);
}

// Enough of a JSON reader to take the preview's report apart again.
struct JsonValue {
    // Null is the default kind, so for the word null the reader only has to move past it.
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;
    const JsonValue& operator[](const std::string& name) const {
        // An absent name gives this shared null value instead of an insertion or an error, so
        // lookups can be chained, and a wrong name shows up in the comparison as number 0, empty
        // text or no items.
        static const JsonValue none;
        auto at = members.find(name);
        return at == members.end() ? none : at->second;
    }
};

// A recursive-descent reader: Value looks at the next character and calls itself for the elements
// of arrays and objects, with at_ as the one position that all methods move forward. The text is
// held by reference, so the string has to outlive the reader.
class JsonReader {
public:
    explicit JsonReader(const std::string& text) : text_(text) {}
    // Throws on anything that is not one well-formed value.
    JsonValue Document() {
        JsonValue value = Value();
        Blank();
        // Text such as "{} x" parses as an object and is refused here; without this check a report
        // followed by stray output would pass.
        if (at_ != text_.size())
            throw std::runtime_error("text after the value at " + std::to_string(at_));
        return value;
    }

private:
    void Blank() {
        // isspace is undefined for negative values other than EOF, and UTF-8 bytes above 0x7F are
        // negative where char is signed.
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }
    void Expect(char c) {
        Blank();
        if (at_ >= text_.size() || text_[at_] != c)
            throw std::runtime_error(std::string("expected ") + c + " at " + std::to_string(at_));
        ++at_;
    }
    // Unlike in Expect, a different character is no error and stays unread; only the blanks before
    // it are consumed. The loops in Value use this to tell a comma from the closing bracket.
    bool Next(char c) {
        Blank();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    std::string String() {
        Expect('"');
        std::string out;
        // Stops at the closing quote or at the end of the text; in the second case the Expect
        // after the loop throws. An escaped quote cannot end the loop, since the escape branch
        // consumes it together with its backslash.
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (c != '\\') {
                out += c;
                continue;
            }
            char e = text_.at(at_++);
            if (e == 'u') {
                unsigned code = std::stoul(text_.substr(at_, 4), nullptr, 16);
                at_ += 4;
                out += ToUtf8(std::u16string(1, static_cast<char16_t>(code)));
            } else {
                out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            }
        }
        Expect('"');
        return out;
    }
    JsonValue Value() {
        JsonValue value;
        Blank();
        // At the end of the text c is '\0', which fits no case, so control reaches stod with an
        // empty string, and that throws.
        char c = at_ < text_.size() ? text_[at_] : '\0';
        if (c == '{') {
            value.kind = JsonValue::Kind::Object;
            ++at_;
            // An empty object is settled here, because the loop below begins by demanding a name.
            // Arrays do the same before their first value.
            if (!Next('}')) {
                do {
                    std::string name = String();
                    Expect(':');
                    // A name that occurs twice keeps its later value.
                    value.members[name] = Value();
                } while (Next(','));
                Expect('}');
            }
        } else if (c == '[') {
            value.kind = JsonValue::Kind::Array;
            ++at_;
            if (!Next(']')) {
                do
                    value.items.push_back(Value());
                while (Next(','));
                Expect(']');
            }
        } else if (c == '"') {
            value.kind = JsonValue::Kind::String;
            value.text = String();
        } else if (text_.compare(at_, 4, "null") == 0) {
            at_ += 4;
        } else if (text_.compare(at_, 4, "true") == 0 || text_.compare(at_, 5, "false") == 0) {
            value.kind = JsonValue::Kind::Bool;
            // The first letter tells the two words apart, and the position then moves by that
            // word's length.
            value.boolean = text_[at_] == 't';
            at_ += value.boolean ? 4 : 5;
        } else {
            size_t used = 0;
            value.kind = JsonValue::Kind::Number;
            // stod reports how many characters it used, so "23," moves the position by 2 and
            // leaves the comma for Next.
            value.number = std::stod(text_.substr(at_), &used);
            at_ += used;
        }
        return value;
    }

    const std::string& text_;
    size_t at_ = 0;
};

// Pictures, captured output and the start log go to scratch, so the device folder holds just what
// the test put there.
class PreviewTest : public ::testing::Test {
protected:
    // The programs record their starts here: a dry run must leave the log unwritten.
    std::string Marks() const { return In(scratch, "marks.log"); }
    void AddProgram(const std::string& relative) const { WriteRecordingScript(device, relative, Marks()); }
    // Each line, the last one too, ends in CR LF, so the position of a string in the list, counted
    // from 1, is the line number that the report gives.
    void WriteList(const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        device.Write("Resurs.txt", text);
    }
    // A name in the device folder as the shell names it, in the report's UTF-8.
    std::string Platform(const std::string& relative) const { return PlatformIn(device, relative); }
    // Spells out the report's words for a program that exists and may be run. The first name is
    // the shell's form, the second the file on the host; the two can differ in letter case.
    std::string Started(const std::string& platformName, const std::string& host) const {
        return "starts " + platformName + " (" + host + ", exists, executable)";
    }
    // The extra arguments come after the folder and --out, so a test adds options without
    // repeating those.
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

// SetUp runs the preview for each test anew, so the tests here judge separate outcomes of the same
// list.
class TwoSectionPreview : public PreviewTest {
protected:
    void SetUp() override {
        // Chess.EXE has its ending in upper case, so the folder line "Games" yields a button only
        // if the search ignores letter case.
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
    // Comparing the whole set also fails on files too many, such as a second page for either
    // section or a picture of a third one.
    EXPECT_EQ(written, (std::set<std::string>{"section1-page1-small.png", "section1-page1-large.png",
                                              "section2-page1-large.png", "section2-page1-small.png",
                                              "contact-sheet.png"}));
    // A point inside the face of a button, clear of its centred caption; the window's colour where no
    // button shows.
    struct Case {
        const char* file;
        // The points follow the button grid. Small buttons are spaced 30 apart, eight to a column:
        // button 15 is row 7 of the second column, y = 7 * 30 + 15 = 225. Large ones are spaced 60
        // apart, four to a column: button 7 is row 3, y = 3 * 60 + 30 = 210. The second column is
        // met at x = 125.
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
        // An unreadable picture has width 0 and no pixels, so this assert has to end the test
        // before At indexes into it.
        ASSERT_EQ(picture.width, 320) << c.file;
        EXPECT_EQ(picture.At(c.x, c.y), c.rgb) << c.file << " at " << c.x << "," << c.y;
    }
}

TEST_F(TwoSectionPreview, ContactSheetShowsEveryScreenUnderItsLabel) {
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    Picture sheet = ReadPng(In(scratch, "out/contact-sheet.png"));
    // The sheet has to be wider than the four bare screens side by side, 1280.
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
                // Two pixels, the corner and a point inside the first button, rule out a position
                // cheaply before the full comparison.
                if (sheet.At(left, top) != screens[i].At(0, 0) ||
                    sheet.At(left + 5, top + 15) != screens[i].At(5, 15))
                    continue;
                // Samples every seventh pixel each way, 46 by 46 points from 0 to 315, to keep the
                // search over so many positions quick.
                bool same = true;
                for (int y = 0; y < 320 && same; y += 7) {
                    for (int x = 0; x < 320 && same; x += 7)
                        same = sheet.At(left + x, top + y) == screens[i].At(x, y);
                }
                if (!same)
                    continue;
                found = true;
                bool ink = false;
                // Looks at the 20 rows above the screen. max keeps y from going negative, which At
                // would turn into a huge index; x stays inside the sheet because left + 320 does.
                // The lowest byte of the colour is blue, and below 0x80 it counts as dark.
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
    // Leading blanks are part of each line. The volume comes from the field 50: 50 * 655 = 32750 =
    // 0x7FEE, once in each half of the word. Section 2's line "#1" has no volume field, so the
    // same value is kept there.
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
    // Asks for exactly one occurrence, so an entry listed twice fails just as an absent one does.
    // The two volume lines differ in their ending, which keeps their counts apart.
    for (const std::string& line : expected)
        EXPECT_EQ(Occurrences(report, line), 1u) << line << "\nin:\n" << outcome.out;
    // A started program would have written its line by now; the dry run starts none, autostart included.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The recording programs share this one log, so its absence speaks for all of them at once.
    EXPECT_FALSE(std::filesystem::exists(Marks()));
}

namespace {

// One file that holds every case the preview warns for, run as from another folder than the shell's.
class OddLinesPreview : public PreviewTest {
protected:
    void SetUp() override {
        for (const char* program :
             {"P/a.exe", "Twins/Alpha.exe", "Twins/alpha.EXE", "Games/Chess.EXE", "Games/Sub/mines.exe"})
            AddProgram(program);
        WriteRecordingScript(elsewhere, "Apps/other.exe", Marks());
        device.Write("P/noexec.exe", "not a program");
        device.Write("Empty/readme.txt", "no programs here");
        // The link names itself as its target, so following it never reaches a file.
        std::filesystem::create_symlink("loop.exe", In(device, "P/loop.exe"));
        std::string lines;
        for (const std::string& line : OddLines())
            lines += line + "\r\n";
        // The shell reads no further than a zero byte: the line after it would warn for a missing program.
        device.Write("Resurs.txt", lines + "* zero" + '\0' + " byte\r\nP\\gone2.exe\r\n");
    }
    // The position in this list is the line number that OddLineWarnings and the tests below refer
    // to, so a line put in the middle shifts the numbers after it. Three lines close a section: 9
    // through the "&" in its caption, 10 and 20.
    std::vector<std::string> OddLines() const {
        return {
            "#0;50;/usr/bin/xclock.exe/Clock",         // 1
            "$gone.exe",                               // 2
            "P\\a.exe;A",                              // 3
            "P\\noexec.exe",                           // 4
            "\\NoSuch\\CALC.EXE",                      // 5
            PlatformIn(device, "Empty"),               // 6
            "a#b$c",                                   // 7
            "\xCF\xF0\x98.exe",                        // 8
            "P\\a.exe;100% & more",                    // 9
            "&",                                       // 10
            "/usr/bin/xeyes;Eyes",                     // 11
            "Apps",                                    // 12
            "P\\x.exe\\",                              // 13
            "P\\a.exe;A caption far too wide for it",  // 14
            PlatformIn(device, "Twins"),               // 15
            PlatformIn(device, "Games"),               // 16
            PlatformIn(device, "Games/Sub"),           // 17
            PlatformIn(device, "P/loop.exe"),          // 18
            "P\\" + std::string(5000, 'x') + ".exe;X", // 19
            "&%1/%2",                                  // 20
            "* the tail adds no entry",                // 21
            "",                                        // 22
        };
    }
    // Puts --cwd before the extra options and leaves the folder argument as it is: the list still
    // comes from device, while relative folder lines are searched from elsewhere.
    Outcome PreviewElsewhere(std::vector<std::string> extra = {}) const {
        extra.insert(extra.begin(), {"--cwd", elsewhere.Path()});
        return Preview(extra);
    }
    TempFolder elsewhere;
};

// One table serves both report formats: the text test looks for message, the JSON test for code,
// and both use line.
struct WarningCase {
    size_t line;
    const char* code;
    std::string message; // a part of the text report's message
};

std::vector<WarningCase> OddLineWarnings(const std::string& device, const std::string& elsewhere) {
    return {
        {1, "slash-in-settings",
         "its settings field \"/usr/bin/xclock.exe/clock\" is cut at its first \"/\": the program is \"\" "
         "and "
         "the caption \"usr/bin/xclock.exe/clock\"; use backslashes in the settings line"},
        {2, "program-missing", "starts gone.exe, which is not found"},
        {4, "program-not-executable", "noexec.exe, which is not executable"},
        {5, "folder-missing",
         "is a folder line, and names no folder (\".exe\" is matched in lower case only"},
        {6, "folder-no-programs", "is a folder line, and its folder holds no \"*.exe\" file"},
        {7, "hash-and-dollar", "holds both \"#\" and \"$\""},
        {8, "unconvertible", "holds bytes that the ANSI code page 1251 has no character for"},
        {9, "marker-in-caption",
         "is an end-of-section line, not a program: the \"&\" in its caption ends the section here, the "
         "program "
         "gets no button and the page indicator reads \" more\"; a caption cannot hold \"&\", \"#\", \"$\" "
         "or "
         "\"*\""},
        {10, "empty-indicator-template", "empty page-indicator template: the indicator button shows no text"},
        {11, "folder-missing", "names no folder; it was probably meant as a program"},
        {12, "folder-relative",
         "the shell searches \"" + elsewhere + "Apps\", not \"" + device + "Apps\" beside the shell"},
        {13, "hidden-entry", "gets no button: nothing follows its last \"\\\""},
        {14, "caption-too-wide", "has the caption \"A caption far too wide for it\""},
        {15, "folder-case-twins", "differ only in letter case"},
        {17, "folder-found-twice", "finds again entries that line 16 finds"},
        {18, "program-link-loop", "loop.exe, which is a link that leads round in a loop"},
        {23, "zero-byte",
         "holds a zero byte: the shell reads the file only up to it, so the rest of the line and "
         "the 1 lines after it are dropped"},
    };
}

size_t WarningsOn(const std::vector<std::string>& report, size_t line) {
    std::string start = "  line " + std::to_string(line) + " ";
    return static_cast<size_t>(std::count_if(report.begin(), report.end(),
                                             [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
}

} // namespace

TEST_F(OddLinesPreview, WarnsOnceForEachCaseOnItsOwnLine) {
    Outcome outcome = PreviewElsewhere();
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::vector<std::string> report = Lines(outcome.out);
    for (const WarningCase& c :
         OddLineWarnings(Narrow(device.PlatformPath()), Narrow(elsewhere.PlatformPath()))) {
        std::string start = "  line " + std::to_string(c.line) + " ";
        // Line number and message have to sit on the same report line, so a right message under a
        // wrong number does not count.
        size_t count = std::count_if(report.begin(), report.end(), [&](const std::string& l) {
            return l.rfind(start, 0) == 0 && l.find(c.message) != std::string::npos;
        });
        EXPECT_EQ(count, 1u) << c.code << ": " << c.message << "\nin:\n" << outcome.out;
    }
    // Clean lines, the well-formed folder line, the end line, the tail and what stands after the zero byte.
    for (size_t line : {3, 16, 20, 21, 22, 24})
        EXPECT_EQ(WarningsOn(report, line), 0u) << "line " << line << "\nin:\n" << outcome.out;
    // The shell reads long lines whole.
    EXPECT_EQ(outcome.out.find("characters long"), std::string::npos);
    EXPECT_EQ(
        Occurrences(report, "List file: " + In(device, "Resurs.txt") + " (23 lines, ANSI code page 1251)"),
        1u)
        << outcome.out;
    // The tail after the last end-of-section line is no section: after section 3 the first one follows.
    EXPECT_NE(outcome.out.find("\nSection 3 "), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.find("\nSection 4"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.find("\"1/0\""), std::string::npos) << outcome.out;
    // The same warnings that left the status at 0 above turn it into 1 under --strict.
    EXPECT_EQ(PreviewElsewhere({"--strict"}).status, 1);
}

// The JSON report is the text report's content: each warning with its code on the same line, each entry
// on the same page, button and line, the same sections and autostarts.
TEST_F(OddLinesPreview, JsonReportHoldsWhatTheTextReportSays) {
    Outcome text = PreviewElsewhere();
    Outcome json = PreviewElsewhere({"--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    JsonValue report;
    // Document throws on malformed output; the macro turns that into a failure that prints the
    // whole report and ends the test before the empty value is used.
    ASSERT_NO_THROW(report = JsonReader(json.out).Document()) << json.out;
    std::vector<std::string> lines = Lines(text.out);
    // Counts the text report's lines that begin with start and contain part. An empty part accepts
    // any line with that beginning.
    auto said = [&](const std::string& start, const std::string& part) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(start, 0) == 0 && l.find(part) != std::string::npos;
        });
    };
    EXPECT_EQ(report["lines"].number, 23);
    EXPECT_EQ(report["currentFolder"].text, elsewhere.Path());
    const auto& warnings = report["warnings"].items;
    ASSERT_EQ(warnings.size(), static_cast<size_t>(said("  line ", "")));
    // A multiset keeps repeated pairs, so a warning given twice for one line counts 2 and fails
    // the check for 1 below.
    std::multiset<std::pair<size_t, std::string>> codes;
    for (const JsonValue& w : warnings) {
        std::string start = "  line " + std::to_string(static_cast<size_t>(w["line"].number)) + " ";
        std::string message = w["message"].text;
        // The text report shortens long texts; the message's beginning stands in it whole.
        EXPECT_EQ(said(start, message.substr(0, 60)), 1) << start << message;
        codes.insert({static_cast<size_t>(w["line"].number), w["code"].text});
    }
    for (const WarningCase& c :
         OddLineWarnings(Narrow(device.PlatformPath()), Narrow(elsewhere.PlatformPath())))
        EXPECT_EQ(codes.count({c.line, c.code}), 1u) << c.line << " " << c.code;
    const auto& sections = report["sections"].items;
    EXPECT_EQ(sections.size(), static_cast<size_t>(said("Section ", "")));
    size_t entries = 0;
    for (const JsonValue& section : sections) {
        for (const JsonValue& entry : section["entries"].items) {
            ++entries;
            std::string start = "    page " + std::to_string(static_cast<int>(entry["page"].number)) +
                                ", button " + std::to_string(static_cast<int>(entry["button"].number)) +
                                " \"" + entry["caption"].text.substr(0, 100);
            std::string line = ", line " + std::to_string(static_cast<int>(entry["line"].number));
            EXPECT_GE(said(start, line), 1) << start << line;
        }
    }
    EXPECT_EQ(entries, static_cast<size_t>(said("    page ", ", button ")));
    ASSERT_EQ(report["autostart"].items.size(), 1u);
    EXPECT_EQ(report["autostart"].items[0]["line"].number, 2);
    EXPECT_EQ(report["autostart"].items[0]["state"].text, "not found");
}

TEST_F(OddLinesPreview, CreditsEachFolderEntryToTheLineWhoseSearchFoundIt) {
    Outcome outcome = PreviewElsewhere();
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::vector<std::string> report = Lines(outcome.out);
    std::string folder = Narrow(device.PlatformPath());
    struct Case {
        std::string start; // what the report says the button starts
        size_t line;
        size_t count;
    } cases[] = {
        // A relative folder line is searched from the current folder, and its entries are relative too.
        {"\"other\": starts Apps\\other.exe (" + In(elsewhere, "Apps/other.exe"), 12, 1},
        {"\"alpha\": starts " + folder + "Twins\\alpha.exe (", 15, 2},
        {"\"chess\": starts " + folder + "Games\\chess.exe (", 16, 1},
        {"\"mines\": starts " + folder + "Games\\Sub\\mines.exe (", 16, 1},
        {"\"mines\": starts " + folder + "Games\\Sub\\mines.exe (", 17, 1},
    };
    for (const Case& c : cases) {
        std::string line = ", line " + std::to_string(c.line);
        size_t count = std::count_if(report.begin(), report.end(), [&](const std::string& l) {
            // The line number is matched at the end of the report line, so a number that only
            // begins with the wanted digits is not taken for it.
            return l.rfind("    page 1, button ", 0) == 0 && l.find(c.start) != std::string::npos &&
                   l.ends_with(line);
        });
        EXPECT_EQ(count, c.count) << c.start << line << "\nin:\n" << outcome.out;
    }
}

TEST_F(PreviewTest, ExitStatusesAndMessages) {
    AddProgram("P/a.exe");
    WriteList({"P\\a.exe"});
    device.Write("other.txt", "P\\a.exe\r\n");
    TempFolder empty;
    struct Case {
        std::vector<std::string> arguments;
        // 2 is for arguments or input the preview cannot use. With --strict the status stays 0 as
        // long as there are no warnings.
        int status;
        // An empty string is found in any text, so "" here or in err makes no demand on that
        // stream.
        std::string out; // expected in standard output
        std::string err; // expected in standard error
    } cases[] = {
        {{"--help"},
         0,
         "usage: startshell-preview FOLDER [--out DIR] [--cwd DIR] [--format text|json] [--strict]",
         ""},
        {{device.Path(), "--strict"}, 0, "Warnings: none", ""},
        {{In(device, "Resurs.txt"), "--strict"}, 0, "Warnings: none", ""},
        {{}, 2, "", "no FOLDER given"},
        {{In(device, "missing")}, 2, "", "no such folder or file"},
        {{empty.Path()}, 2, "", "there is no Resurs.txt"},
        {{In(device, "other.txt")}, 2, "", "reads only a file named Resurs.txt"},
        {{device.Path(), "--bogus"}, 2, "", "unexpected argument \"--bogus\""},
        {{device.Path(), "--format", "xml"}, 2, "", "unexpected argument \"--format\""},
        {{device.Path(), "--cwd", In(device, "missing")}, 2, "", "no such folder for --cwd"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // Pictures are steered into scratch by an --out added to each case but --help, which runs
        // alone. The case without arguments therefore still passes --out, and fails for want of a
        // folder.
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

// The lines after the last end-of-section line: a section of their own only when they add an entry.
TEST_F(PreviewTest, TheTailAfterTheLastSectionIsASectionOnlyWhenItAddsEntries) {
    AddProgram("P/a.exe");
    AddProgram("P/b.exe");
    struct Case {
        std::vector<std::string> lines;
        bool tailSection;
        std::string warning; // expected in the report; empty for none
    } cases[] = {
        {{"#0", "P\\a.exe", "&%1/%2", "* notes", "", "$P\\b.exe"}, false, ""},
        {{"#0", "P\\a.exe", "&%1/%2", "P\\b.exe"},
         true,
         "  line 3 \"&%1/%2\" the last section has no end-of-section line"},
        {{"P\\a.exe", "&%1/%2", "#1"}, false, "  line 3 \"#1\" is a settings line after the last section"},
    };
    for (const Case& c : cases) {
        WriteList(c.lines);
        Outcome outcome = Preview();
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out.find("\nSection 2 ") != std::string::npos, c.tailSection) << outcome.out;
        EXPECT_EQ(outcome.out.find("\"1/0\""), std::string::npos) << outcome.out;
        // A case without a warning of its own demands that the report has none at all.
        if (c.warning.empty())
            EXPECT_NE(outcome.out.find("Warnings: none"), std::string::npos) << outcome.out;
        else
            EXPECT_NE(outcome.out.find(c.warning), std::string::npos) << outcome.out;
    }
}

TEST_F(PreviewTest, ResolvesARelativeFolderLineAgainstTheCurrentFolder) {
    TempFolder elsewhere;
    AddProgram("Apps/device.exe");
    WriteRecordingScript(elsewhere, "Apps/elsewhere.exe", Marks());
    // The same list is run twice and only the current folder differs. Without --cwd the device
    // folder is searched and no warning is due; with it, Apps is found under elsewhere and the
    // line is reported as relative.
    WriteList({"Apps", "&%1/%2"});
    Outcome atBoot = Preview();
    Outcome moved = Preview({"--cwd", elsewhere.Path()});
    ASSERT_EQ(atBoot.status, 0) << atBoot.err;
    ASSERT_EQ(moved.status, 0) << moved.err;
    EXPECT_NE(atBoot.out.find("button 0 \"device\": starts "), std::string::npos) << atBoot.out;
    EXPECT_NE(atBoot.out.find("(" + In(device, "Apps/device.exe") + ", exists, executable), line 1"),
              std::string::npos)
        << atBoot.out;
    EXPECT_NE(atBoot.out.find("Warnings: none"), std::string::npos) << atBoot.out;
    EXPECT_NE(moved.out.find("Current folder: " + elsewhere.Path() + "\n"), std::string::npos) << moved.out;
    EXPECT_NE(moved.out.find("button 0 \"elsewhere\": starts Apps\\elsewhere.exe (" +
                             In(elsewhere, "Apps/elsewhere.exe")),
              std::string::npos)
        << moved.out;
    EXPECT_EQ(moved.out.find("\"device\""), std::string::npos) << moved.out;
    EXPECT_NE(moved.out.find("  line 1 \"Apps\" is a folder line relative to the current folder"),
              std::string::npos)
        << moved.out;
}

// The shipped demo, with its programs in place as the demo script puts them, gives no warning.
TEST_F(PreviewTest, TheDemoGivesNoWarning) {
    // Three steps up from this source file, tests/app/PreviewTest.cpp, lead to the project's root,
    // so the test needs the source tree where it was when compiled.
    std::filesystem::path source = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::filesystem::copy(source / "demo", device.Path(), std::filesystem::copy_options::recursive);
    std::istringstream programs(ReadFile((source / "demo" / "programs.list").string()));
    // programs.list names one program per line. The copied folder gets a recording script under
    // each of these names, or the preview would warn that the programs are not found.
    for (std::string program; std::getline(programs, program);) {
        if (!program.empty())
            AddProgram(program);
    }
    // Under --strict a single warning turns the status into 1, so the status alone already decides
    // the test.
    Outcome outcome = Preview({"--strict"});
    EXPECT_EQ(outcome.status, 0) << outcome.out;
    EXPECT_NE(outcome.out.find("Warnings: none"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("Click sound: SDMMC\\START\\click.wav (" +
                               In(device, "SDMMC/START/click.wav") + ")"),
              std::string::npos)
        << outcome.out;
}

TEST(ListFileTest, FindsKindsAndSectionsAsTheShellsPassesDo) {
    struct Case {
        // Three parallel lists, one element per line. An end-of-section line still belongs to the
        // section it closes, and the number rises after it: "&", "x.exe", "&", "* tail" gives 0,
        // 1, 1, 2.
        std::vector<std::u16string> lines;
        // In the third case a leading "*", "$" or "#" wins over markers later in the line.
        // "line.EXE" is a folder because ".exe" is matched in lower case, and an "&" in a caption
        // makes its line the end of the section.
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
        // After this assert both sides agree on whether there is a value, so testing zero below
        // also covers reading c.zero.
        ASSERT_EQ(zero.has_value(), c.zero.has_value()) << c.bytes;
        if (zero) {
            EXPECT_EQ(zero->line, c.zero->line) << c.bytes;
            EXPECT_EQ(zero->droppedLines, c.zero->droppedLines) << c.bytes;
        }
    }
}
