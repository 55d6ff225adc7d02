/*
 * Runs the file search over real temporary folder trees and compares what it sends on OnFound,
 * OnOther and OnDone. The fixture builds a tree with mixed-case names, dot names and links that
 * lead back into it; the link tests build their own. The cases fix the order of the walk, the
 * choice between files and folders, and the rule that a folder reachable by several paths is
 * walked once. Search is called directly, and its results are read from the recorders afterwards.
 */
#include "elements/FileSearch.h"
#include "platform/crt/Utf8.h"
#include "tests/support/ElementHarness.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// Joins the recorded texts with the search folder's own path shortened to "~".
// "L3": the folder of the third level.
std::string LevelName(int k) {
    std::string name(1, 'L');
    name += std::to_string(k);
    return name;
}

// The root ends in a backslash, so cutting it off leaves a relative path, to which the short
// prefix is added. A text without the root, such as a bare file name, is kept whole; this is how
// the FullPath rows differ from the others.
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

// Gives each test a new tree. The root is read once the tree stands, and serves both as the search
// folder and as the prefix that Texts shortens.
class FileSearchTest : public ::testing::Test {
protected:
    TempFolder folder;
    DeliveryOn on;
    std::u16string root; // the folder's platform path, with its "\"
    void SetUp() override {
        folder.Write("A.EXE", "");
        folder.Write("b.exe", "");
        folder.Write("Notes.txt", "");
        // Neither this file nor anything under .cache appears in an expected result: names that
        // begin with a dot are not reported, and such folders are not entered.
        folder.Write(".hidden.exe", "");
        folder.Write("Sub/C.Exe", "");
        folder.Write("Sub/deeper/d.exe", "");
        folder.Write("Other/b.exe", "");
        folder.MakeFolder(".cache/inner");
        folder.Write(".cache/inner/e.exe", "");
        // Leads back to the root, so a walk that followed it blindly would not end. It is still
        // reported as a folder where folders are asked for.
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
    // Mode 0 reports files, 1 folders and 2 both, but the count covers matching files only: the
    // top-level row in mode 2 finds five entries and counts 2. Files that do not match go to
    // OnOther with their full path, whatever FullPath says. An empty mask matches every file. File
    // names arrive in lower case while folders keep theirs; b.exe follows Sub because the order is
    // that of the stored names, capitals first.
    const Case cases[] = {
        // Sub is reached twice, through Other\sub-link first and then as itself: it is walked once. Its
        // entry is still reported where folders are asked for.
        {u"*.EXE", 0, 0, 1,
         "~\\a.exe ~\\Other\\b.exe ~\\Other\\sub-link\\c.exe ~\\Other\\sub-link\\deeper\\d.exe ~\\b.exe", 5,
         "~\\notes.txt"},
        {u"*.exe", 1, 0, 1, "~\\Other ~\\Other\\sub-link ~\\Other\\sub-link\\deeper ~\\Sub ~\\loop", 5,
         "~\\notes.txt"},
        {u"*.exe", 2, 0, 0, "a.exe Other b.exe sub-link c.exe deeper d.exe Sub b.exe loop", 5,
         "~\\notes.txt"},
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
        // OnDone must fire once even when nothing matched, as in the last row; the check also
        // guards the index below.
        ASSERT_EQ(done.Count(), 1u) << what;
        EXPECT_EQ(done.values[0].integer, c.count) << what;
        EXPECT_EQ(search.Count, c.count) << what;
    }
}

// The start path already goes through a link, and "up" leads back to the root. From there
// Other\sub-link, Sub and loop all lead to folders already being walked, so only a.exe,
// Other\b.exe and b.exe are added. Folders must therefore be recognised by what they are and not
// by their path.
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
    // A marker: a search that never starts must leave the earlier count alone.
    search.Count = 9;
    Value incoming;
    FileSearch::Search(&search, &incoming, 0);
    EXPECT_EQ(done.Count(), 0u);
    EXPECT_EQ(search.Count, 9);
    EXPECT_EQ(U16(search.MaskLower), u"*.txt") << "the mask is taken all the same";
    Value number = MakeInt(123); // becomes the folder "123\", which does not exist
    // A folder that is named but absent counts as a finished search: OnDone fires with 0, unlike
    // the first call, which had no folder at all.
    FileSearch::Search(&search, &number, 0);
    ASSERT_EQ(done.Count(), 1u);
    EXPECT_EQ(done.values[0].integer, 0);
}

// Level k holds one file and two links to level k + 1: walking every way to the last level would take
// 2^24 walks; each folder is walked once, so each file is listed once.
TEST(FileSearchLinks, ADiamondOfLinksIsWalkedOnceAFolder) {
    DeliveryOn on;
    TempFolder folder;
    constexpr int Levels = 24;
    // Writing the file first creates the level's folder, in which the links are then placed. The
    // links name the next level before it exists, which a symbolic link allows; the next turn of
    // the loop creates it.
    for (int k = 0; k <= Levels; ++k) {
        std::string level = LevelName(k);
        folder.Write(level + "/f" + std::to_string(k) + ".exe", "");
        if (k < Levels) {
            std::string next = folder.Host(LevelName(k + 1));
            std::filesystem::create_directory_symlink(next, folder.Host(level + "/a"));
            std::filesystem::create_directory_symlink(next, folder.Host(level + "/b"));
        }
    }
    FileSearch search;
    search.Folder = WString(folder.Platform("L0").c_str());
    search.Mask = WString(u"*.exe");
    Recorder found, done;
    search.OnFound = found.Entry();
    search.OnDone = done.Entry();
    Value incoming;
    FileSearch::Search(&search, &incoming, 0);
    // A multiset keeps repeated names, so a file listed twice gives a count of 2 instead of
    // vanishing.
    std::multiset<std::string> names;
    for (const auto& value : found.values)
        names.insert(ToUtf8(value.text));
    for (int k = 0; k <= Levels; ++k)
        EXPECT_EQ(names.count(std::string(1, 'f') += std::to_string(k) + ".exe"), 1u) << "level " << k;
    // Levels 0 to 24 hold one file each, so 25 in all; this also rules out names the loop above
    // did not ask for.
    EXPECT_EQ(found.Count(), size_t{Levels + 1});
    ASSERT_EQ(done.Count(), 1u);
    EXPECT_EQ(done.values[0].integer, Levels + 1);
}

// The kernel's own trees never end (/proc/self/root leads back to "/"): named directly or reached by a link,
// they are not entered.
TEST(FileSearchLinks, TheKernelsOwnFileSystemsAreNotEntered) {
    DeliveryOn on;
    TempFolder folder;
    folder.Write("mine.exe", "");
    std::filesystem::create_directory_symlink("/proc/self", folder.Host("process"));
    std::filesystem::create_directory_symlink("/sys", folder.Host("system"));
    struct Case {
        std::u16string folder;
        const char* found;
        int count;
    };
    // The first three rows name a kernel tree directly, the last reaches two of them through
    // links. Its count is 1 although three names are found, because the two links are folders.
    const Case cases[] = {
        {u"\\proc\\self", "", 0},
        {u"\\proc", "", 0},
        {u"\\sys\\", "", 0},
        {folder.Platform(), "mine.exe process system", 1}, // the links are reported as folders, not walked
    };
    for (const auto& c : cases) {
        FileSearch search;
        search.Folder = WString(c.folder.c_str());
        search.ReportMode = 2; // folders too: not even a folder inside them is reported
        Recorder found, done;
        search.OnFound = found.Entry();
        search.OnDone = done.Entry();
        Value incoming;
        FileSearch::Search(&search, &incoming, 0);
        std::string names;
        for (const auto& value : found.values) {
            if (!names.empty())
                names += ' ';
            names += ToUtf8(value.text);
        }
        EXPECT_EQ(names, c.found) << ToUtf8(c.folder);
        // Refusing to enter a folder still ends the search normally, with OnDone and a count of 0.
        ASSERT_EQ(done.Count(), 1u) << ToUtf8(c.folder);
        EXPECT_EQ(done.values[0].integer, c.count) << ToUtf8(c.folder);
    }
}
