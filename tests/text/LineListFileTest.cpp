// The shared operations of a line list (loading and saving text files, adding a block of text, getting
// the whole text) over a plain list of lines, so that they are seen apart from any control.
#include "platform/testing.h"
#include "tests/support/ElementHarness.h"
#include "tests/support/TempFolder.h"
#include "text/LineList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class VectorLines : public LineList {
public:
    WString& GetLine(int32_t index) override {
        current = index >= 0 && index < Count() ? lines[static_cast<size_t>(index)] : WString();
        return current;
    }
    int32_t AddLine(const WString& line) override {
        lines.push_back(line);
        return Count() - 1;
    }
    int32_t InsertLine(int32_t index, const WString& line) override {
        lines.insert(lines.begin() + index, line);
        return index;
    }
    int32_t DeleteLine(int32_t index) override {
        lines.erase(lines.begin() + index);
        return Count();
    }
    int32_t Clear() override {
        lines.clear();
        return 0;
    }
    int32_t Count() override { return static_cast<int32_t>(lines.size()); }

    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> texts;
        for (const WString& line : lines)
            texts.push_back(U16(line));
        return texts;
    }

    std::vector<WString> lines;
    WString current;
};

using Lines = std::vector<std::u16string>;

class LineListFile : public ::testing::Test {
protected:
    void SetUp() override { PlatformTesting::SetModuleFileName(folder.PlatformPath() + u"startshell.exe"); }
    void TearDown() override { PlatformTesting::ClearModuleFileName(); }

    Lines Load(const std::string& bytes) {
        folder.Write("list.txt", bytes);
        VectorLines list;
        list.LoadFromFile(WString((folder.PlatformPath() + u"list.txt").c_str()));
        return list.Texts();
    }

    TempFolder folder;
};

} // namespace

TEST_F(LineListFile, LoadSplitsTheTextIntoLines) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"x\r\ny\r\n", {u"x", u"y"}},
        {"x\ny\n", {u"x", u"y"}},
        {"a\nb", {u"a", u"b"}},
        {"a\n\nb", {u"a", u"", u"b"}},
        {"a\r\n\r\nb", {u"a", u"", u"b"}},
        {"\n", {u""}},
        {"", {}},
        {"a\rb\n", {u"a\rb"}},
        {std::string("a\nb\0c\nd\n", 8), {u"a", u"b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Load(c.bytes), c.lines) << "file bytes: " << ::testing::PrintToString(c.bytes);
}

TEST_F(LineListFile, LoadAppendsAndAMissingFileAddsNothing) {
    folder.Write("list.txt", "x\r\ny\r\n");
    VectorLines list;
    list.LoadFromFile(WString((folder.PlatformPath() + u"list.txt").c_str()));
    list.LoadFromFile(WString((folder.PlatformPath() + u"list.txt").c_str()));
    list.LoadFromFile(WString((folder.PlatformPath() + u"missing.txt").c_str()));
    EXPECT_EQ(list.Texts(), (Lines{u"x", u"y", u"x", u"y"}));
}

TEST_F(LineListFile, SaveWritesBesideTheExecutableAndLoadsBackLineForLine) {
    VectorLines list;
    for (const char16_t* line : {u"a", u"", u"b c"})
        list.AddLine(WString(line));
    list.SaveToFile(WString(u"saved.txt"));
    EXPECT_EQ(ReadFile(folder.Path() + "/saved.txt"), "a\n\nb c\n");

    VectorLines loaded;
    loaded.LoadFromFile(WString((folder.PlatformPath() + u"saved.txt").c_str()));
    EXPECT_EQ(loaded.Texts(), list.Texts());
}

TEST_F(LineListFile, SavingAnEmptyListReplacesTheFileWithAnEmptyOne) {
    folder.Write("saved.txt", "old\n");
    VectorLines list;
    list.SaveToFile(WString(u"saved.txt"));
    EXPECT_EQ(ReadFile(folder.Path() + "/saved.txt"), "");
}

TEST(LineListText, AddTextAndGetAllText) {
    VectorLines list;
    list.AddText(WString(u"a\r\nb\nc"));
    EXPECT_EQ(list.Texts(), (Lines{u"a", u"b", u"c"}));
    EXPECT_EQ(U16(list.GetAllText()), u"a\r\nb\r\nc\r\n");
    EXPECT_EQ(U16(VectorLines().GetAllText()), u"");
}

// Runs in a process of its own: sets the code page before the first conversion, loads and saves a file
// written in it, and exits 0 when both gave what they should.
[[noreturn]] void LoadAndSaveIn(const char* codePage, const std::string& bytes) {
    setenv("STARTSHELL_CODEPAGE", codePage, 1);
    TempFolder folder;
    PlatformTesting::SetModuleFileName(folder.PlatformPath() + u"startshell.exe");
    folder.Write("list.txt", bytes);
    VectorLines list;
    list.LoadFromFile(WString((folder.PlatformPath() + u"list.txt").c_str()));
    bool loaded = list.Texts() == Lines{u"Настройки;x", u"Сброс"};
    list.SaveToFile(WString(u"saved.txt"));
    bool saved = ReadFile(folder.Path() + "/saved.txt") == bytes;
    std::fprintf(stderr, "loaded %d saved %d\n", loaded, saved);
    std::exit(loaded && saved ? 0 : 1);
}

// The ANSI code page is read once per process, at the first conversion, and other tests of this
// executable convert first; so each check re-executes the test program for itself ("threadsafe" death
// tests start the program afresh).
TEST(LineListCodePage, Windows1251AndUtf8FilesLoadAndSaveAsCyrillic) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string windows1251 = "\xcd\xe0\xf1\xf2\xf0\xee\xe9\xea\xe8;x\n\xd1\xe1\xf0\xee\xf1\n";
    const std::string utf8 = "Настройки;x\nСброс\n";
    EXPECT_EXIT(LoadAndSaveIn("1251", windows1251), ::testing::ExitedWithCode(0), "loaded 1 saved 1");
    EXPECT_EXIT(LoadAndSaveIn("65001", utf8), ::testing::ExitedWithCode(0), "loaded 1 saved 1");
    // A setting that names no code page leaves the texts in UTF-8.
    EXPECT_EXIT(LoadAndSaveIn("99999999999999999999", utf8), ::testing::ExitedWithCode(0),
                "loaded 1 saved 1");
    EXPECT_EXIT(LoadAndSaveIn("CP99999999999999999999", utf8), ::testing::ExitedWithCode(0),
                "loaded 1 saved 1");
}
