/*
 * Checks FindFirstFileW, FindNextFileW and FindClose on a real temporary folder, filled afresh for
 * each fixture test. List runs a whole search and returns its names as one line, the raw entries
 * and the error that ended it. One test compares names and errors for many patterns, the next
 * picks entries by their place in the listing, and the last passes null and invalid handles.
 */
#include "platform/Utf8.h"
#include "platform/WinBase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct Listed {
    std::string text; // "name" or "name/" for a folder, space-separated
    std::vector<WIN32_FIND_DATAW> entries;
    DWORD error = 0;
};

Listed List(const std::u16string& pattern) {
    Listed listed;
    WIN32_FIND_DATAW entry;
    // Cleared so that an error left by an earlier call cannot pass for this search's.
    SetLastError(0);
    HANDLE find = FindFirstFileW(pattern.c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) {
        listed.error = GetLastError();
        return listed;
    }
    do {
        listed.entries.push_back(entry);
        bool folder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        listed.text += (listed.text.empty() ? "" : " ") + ToUtf8(entry.cFileName) + (folder ? "/" : "");
    } while (FindNextFileW(find, &entry));
    // Read before FindClose, which may set an error of its own. The loop ends when FindNextFileW
    // fails, so a full listing leaves ERROR_NO_MORE_FILES here.
    listed.error = GetLastError();
    EXPECT_TRUE(FindClose(find));
    return listed;
}

class FindFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    void SetUp() override {
        folder.Write("Alpha.EXE", "12345");
        folder.Write("beta.txt", "");
        folder.Write(".hidden", "");
        folder.Write("Sub/Deep.exe", "");
        folder.Write("\xd0\x96uk.exe", ""); // a Cyrillic capital first
        // This link leads back to the folder that holds it; the next one names a file that does
        // not exist and must still be listed.
        std::filesystem::create_directory_symlink(folder.Path(), folder.Path() + "/loop");
        std::filesystem::create_symlink(folder.Path() + "/gone", folder.Path() + "/broken");
    }
};

} // namespace

TEST_F(FindFileTest, ListsMatchingEntriesByNameWithTheDotEntriesFirst) {
    struct Case {
        std::u16string pattern;
        const char* expected;
        DWORD error;
    };
    // After the dot entries the order is by byte value: capitals before small letters, and the
    // Cyrillic name last because its first byte is 0xD0. The link to a folder gets the slash, the
    // broken one does not.
    const std::string all = "./ ../ .hidden Alpha.EXE Sub/ beta.txt broken loop/ \xd0\x96uk.exe";
    // Matching ignores case, beyond ASCII too (U+0436 finds U+0416) and in folder names on the
    // way. No match in an existing folder is ERROR_FILE_NOT_FOUND; a path through something that
    // is no folder is ERROR_PATH_NOT_FOUND.
    const Case cases[] = {
        {folder.PlatformPath() + u"*.*", all.c_str(), ERROR_NO_MORE_FILES},
        {folder.PlatformPath() + u"*", all.c_str(), ERROR_NO_MORE_FILES},
        {folder.PlatformPath() + u"*.exe", "Alpha.EXE \xd0\x96uk.exe", ERROR_NO_MORE_FILES},
        {folder.PlatformPath() + u"\u0436*", "\xd0\x96uk.exe", ERROR_NO_MORE_FILES},
        {folder.PlatformPath() + u"B*", "beta.txt broken", ERROR_NO_MORE_FILES},
        {folder.PlatformPath() + u"?UB", "Sub/", ERROR_NO_MORE_FILES},
        {folder.PlatformPath() + u"SUB\\*.*", "./ ../ Deep.exe", ERROR_NO_MORE_FILES},
        {folder.PlatformPath() + u"loop\\sub\\*.EXE", "Deep.exe", ERROR_NO_MORE_FILES},
        {folder.PlatformPath() + u"none*", "", ERROR_FILE_NOT_FOUND},
        {folder.PlatformPath(), "", ERROR_FILE_NOT_FOUND},
        {folder.PlatformPath() + u"missing\\*.*", "", ERROR_PATH_NOT_FOUND},
        {folder.PlatformPath() + u"beta.txt\\*.*", "", ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        Listed listed = List(c.pattern);
        EXPECT_EQ(listed.text, c.expected) << ToUtf8(c.pattern);
        EXPECT_EQ(listed.error, c.error) << ToUtf8(c.pattern);
    }
}

TEST_F(FindFileTest, EntriesCarryAttributesSizesAndFolderIdentities) {
    Listed top = List(folder.PlatformPath() + u"*.*");
    Listed sub = List(folder.PlatformPath() + u"Sub\\*.*");
    // The indices below rest on the listing's order: 0 is ./, 2 .hidden, 3 Alpha.EXE, 4 Sub/ and 7
    // loop/; within Sub, 0 is itself and 1 its parent.
    ASSERT_EQ(top.entries.size(), 9u);
    ASSERT_EQ(sub.entries.size(), 3u);
    const auto& self = top.entries[0];
    const auto& hidden = top.entries[2];
    const auto& alpha = top.entries[3];
    const auto& subFolder = top.entries[4];
    const auto& loop = top.entries[7];
    EXPECT_NE(hidden.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(alpha.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(alpha.nFileSizeLow, 5u);
    EXPECT_EQ(alpha.dwOID, 0u) << "files carry no folder identity";
    EXPECT_NE(self.dwOID, 0u);
    EXPECT_EQ(loop.dwOID, self.dwOID) << "a link leads to the folder it names";
    EXPECT_EQ(subFolder.dwOID, sub.entries[0].dwOID);
    EXPECT_EQ(sub.entries[1].dwOID, self.dwOID) << "the parent of Sub";
    EXPECT_NE(subFolder.dwOID, self.dwOID);
}

TEST(FindFile, BadHandlesAndArgumentsFailWithoutHarm) {
    WIN32_FIND_DATAW entry;
    EXPECT_EQ(FindFirstFileW(nullptr, &entry), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FindNextFileW(INVALID_HANDLE_VALUE, &entry));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(FindClose(nullptr));
}
