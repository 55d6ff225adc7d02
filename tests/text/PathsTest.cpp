/*
 * Checks how file names are resolved against the folder of the executable, and the queries for a
 * file's existence and size. The fixture makes a temporary folder pass for the executable's folder
 * by setting the module file name, and clears that name after each test.
 */
#include "text/Paths.h"
#include "platform/testing.h"
#include "tests/support/ElementHarness.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

class PathsTest : public testing::Test {
protected:
    void SetUp() override { PlatformTesting::SetModuleFileName(folder.PlatformPath() + u"startshell"); }
    void TearDown() override { PlatformTesting::ClearModuleFileName(); }
    TempFolder folder;
};

TEST_F(PathsTest, ExeFolderEndsWithABackslash) {
    EXPECT_EQ(U16(ExeFolderPath()), folder.PlatformPath());
    // A module name without a backslash has no folder part, so the result is empty.
    PlatformTesting::SetModuleFileName(u"startshell");
    EXPECT_EQ(U16(ExeFolderPath()), u"");
}

TEST_F(PathsTest, ResolvePathPrefersAFileBesideTheExecutable) {
    folder.Write("Resurs.txt", "x");
    EXPECT_EQ(U16(ResolvePath(WString(u"Resurs.txt"))), folder.PlatformPath() + u"Resurs.txt");
    EXPECT_EQ(U16(ResolvePath(WString(u"Missing.txt"))), u"Missing.txt");
    EXPECT_EQ(U16(ResolvePath(WString(u"\\nowhere\\at\\all.exe"))), u"\\nowhere\\at\\all.exe");
    folder.Write("sub/prog.exe", "x");
    // Folder and name are simply joined, hence the doubled backslash in the expected path.
    EXPECT_EQ(U16(ResolvePath(WString(u"\\sub\\prog.exe"))), folder.PlatformPath() + u"\\sub\\prog.exe")
        << "an absolute name is taken beside the executable when such a file exists there";
}

TEST_F(PathsTest, FileExistsAndFileSize) {
    folder.Write("a.txt", "hello");
    folder.MakeFolder("Folder");
    // Names match whatever their case, and a folder counts as existing too.
    EXPECT_TRUE(FileExists(WString((folder.PlatformPath() + u"A.TXT").c_str())));
    EXPECT_TRUE(FileExists(WString((folder.PlatformPath() + u"folder").c_str())));
    EXPECT_FALSE(FileExists(WString((folder.PlatformPath() + u"b.txt").c_str())));
    EXPECT_EQ(FileSize(WString((folder.PlatformPath() + u"a.txt").c_str())), 5u);
    EXPECT_EQ(FileSize(WString((folder.PlatformPath() + u"b.txt").c_str())), 0u);
}
