#include "elements/FileSearch.h"
#include "platform/crt/Utf8.h"
#include "tests/support/ElementHarness.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Joins the recorded texts with the search folder's own path shortened to "~".
std::string Texts(const Recorder& recorder, const std::u16string& root) {
    std::string joined;
    for (const auto& value : recorder.values) {
        std::u16string text = value.text;
        if (text.starts_with(root))
            text = u"~\\" + text.substr(root.size());
        if (!joined.empty())
            joined += ' ';
        joined += ToUtf8(text);
    }
    return joined;
}

class FileSearchTest : public ::testing::Test {
protected:
    TempFolder folder;
    DeliveryOn on;
    std::u16string root; // the folder's platform path, with its "\"
    void SetUp() override {
        folder.Write("A.EXE", "");
        folder.Write("b.exe", "");
        folder.Write("Notes.txt", "");
        folder.Write(".hidden.exe", "");
        folder.Write("Sub/C.Exe", "");
        folder.Write("Sub/deeper/d.exe", "");
        folder.Write("Other/b.exe", "");
        folder.MakeFolder(".cache/inner");
        folder.Write(".cache/inner/e.exe", "");
        std::filesystem::create_directory_symlink(folder.Path(), folder.Path() + "/loop");
        std::filesystem::create_directory_symlink(folder.Path() + "/Sub", folder.Path() + "/Other/sub-link");
        root = folder.PlatformPath();
    }
};

} // namespace

TEST_F(FileSearchTest, WalksDepthFirstAndReportsWhatTheModeAsks) {
    struct Case {
        const char16_t* mask;
        uint8_t reportMode, topOnly, fullPath;
        const char* found;
        int count;
        const char* other;
    };
    const Case cases[] = {
        // Sub is reached twice, through Other\sub-link and as itself: it is no loop, so both are walked.
        {u"*.EXE", 0, 0, 1,
         "~\\a.exe ~\\Other\\b.exe ~\\Other\\sub-link\\c.exe ~\\Other\\sub-link\\deeper\\d.exe ~\\Sub\\c.exe "
         "~\\Sub\\deeper\\d.exe ~\\b.exe",
         7, "~\\notes.txt"},
        {u"*.exe", 1, 0, 1,
         "~\\Other ~\\Other\\sub-link ~\\Other\\sub-link\\deeper ~\\Sub ~\\Sub\\deeper ~\\loop", 7,
         "~\\notes.txt"},
        {u"*.exe", 2, 0, 0, "a.exe Other b.exe sub-link c.exe deeper d.exe Sub c.exe deeper d.exe b.exe loop",
         7, "~\\notes.txt"},
        {u"*.exe", 0, 1, 0, "a.exe b.exe", 2, "~\\notes.txt"},
        {u"*.exe", 2, 1, 1, "~\\a.exe ~\\Other ~\\Sub ~\\b.exe ~\\loop", 2, "~\\notes.txt"},
        {u"", 0, 1, 0, "a.exe notes.txt b.exe", 3, ""},
        {u"?.###", 0, 1, 0, "", 0, "~\\a.exe ~\\notes.txt ~\\b.exe"},
    };
    for (const auto& c : cases) {
        FileSearch search;
        search.Mask = WString(c.mask);
        search.ReportMode = c.reportMode;
        search.TopOnly = c.topOnly;
        search.FullPath = c.fullPath;
        Recorder found, other, done;
        search.OnFound = found.Entry();
        search.OnOther = other.Entry();
        search.OnDone = done.Entry();
        // The folder comes without its trailing "\": the search adds it.
        Value incoming = MakeText(WString(root.substr(0, root.size() - 1).c_str()));
        FileSearch::Search(&search, &incoming, 0);
        std::string what = ToUtf8(c.mask) + " mode " + std::to_string(c.reportMode);
        EXPECT_EQ(Texts(found, root), c.found) << what;
        EXPECT_EQ(Texts(other, root), c.other) << what;
        ASSERT_EQ(done.Count(), 1u) << what;
        EXPECT_EQ(done.values[0].integer, c.count) << what;
        EXPECT_EQ(search.Count, c.count) << what;
    }
}

TEST_F(FileSearchTest, ALinkToAnEnclosingFolderIsNotWalkedAgain) {
    FileSearch search;
    search.Folder = WString((root + u"loop\\Sub").c_str());
    search.Mask = WString(u"*.exe");
    search.FullPath = 1;
    std::filesystem::create_directory_symlink(folder.Path(), folder.Path() + "/Sub/deeper/up");
    Recorder found;
    search.OnFound = found.Entry();
    Value incoming;
    FileSearch::Search(&search, &incoming, 0);
    EXPECT_EQ(Texts(found, root),
              "~\\loop\\Sub\\c.exe ~\\loop\\Sub\\deeper\\d.exe ~\\loop\\Sub\\deeper\\up\\a.exe "
              "~\\loop\\Sub\\deeper\\up\\Other\\b.exe ~\\loop\\Sub\\deeper\\up\\b.exe");
}

TEST_F(FileSearchTest, WithoutAFolderNothingIsSearchedAndNothingSent) {
    FileSearch search;
    search.Mask = WString(u"*.TXT");
    Recorder found, done;
    search.OnFound = found.Entry();
    search.OnDone = done.Entry();
    search.Count = 9;
    Value incoming;
    FileSearch::Search(&search, &incoming, 0);
    EXPECT_EQ(done.Count(), 0u);
    EXPECT_EQ(search.Count, 9);
    EXPECT_EQ(U16(search.MaskLower), u"*.txt") << "the mask is taken all the same";
    Value number = MakeInt(123); // becomes the folder "123\", which does not exist
    FileSearch::Search(&search, &number, 0);
    ASSERT_EQ(done.Count(), 1u);
    EXPECT_EQ(done.values[0].integer, 0);
}
