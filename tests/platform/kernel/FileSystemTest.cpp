/*
 * Exercises the platform's file calls against real files in a temporary host folder: name
 * translation, attributes, opening, module name, special folders and error codes. Each test builds
 * its files through TempFolder, passes backslash names to the platform calls, and checks the
 * results directly or against the host's view. Some tests change process-wide state, such as
 * environment variables or the module name override, and put it back at their end because later
 * tests share the process.
 */
#include "platform/ShellApi.h"
#include "platform/WinBase.h"
#include "platform/crt/WideRuntime.h"
#include "platform/kernel/HostPath.h"
#include "platform/testing.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Appends the relative part as it is, without adding a separator. Callers pass names such as data,
// so the folder's platform path must already end in one.
std::u16string Platform(const TempFolder& folder, const std::u16string& relative) {
    return folder.PlatformPath() + relative;
}

} // namespace

TEST(FileSystem, NamesIgnoreLetterCaseWhereTheExactPathIsMissing) {
    TempFolder folder;
    folder.Write("Games/Sub/Chess.EXE", "x");
    // Every component differs in case from the one on disk, so the folders as well as the file
    // have to be looked up.
    EXPECT_EQ(HostPath(Platform(folder, u"games\\sub\\chess.exe").c_str()),
              folder.Path() + "/Games/Sub/Chess.EXE");
    EXPECT_EQ(HostPath(Platform(folder, u"Games\\Sub\\Chess.EXE").c_str()),
              folder.Path() + "/Games/Sub/Chess.EXE");
    // Two separators in a row count as one; "/" separates too.
    EXPECT_EQ(HostPath(Platform(folder, u"\\GAMES//sub\\\\CHESS.exe").c_str()),
              folder.Path() + "/Games/Sub/Chess.EXE");
    // What exists in no case stays as written, below the part that was found.
    EXPECT_EQ(HostPath(Platform(folder, u"games\\missing\\x.exe").c_str()),
              folder.Path() + "/Games/missing/x.exe");
}

TEST(FileSystem, AttributesAndSizes) {
    TempFolder folder;
    folder.Write("Data/list.txt", "12345");
    // Equality, not a bit test: a plain folder must carry the directory attribute and no other.
    EXPECT_EQ(GetFileAttributesW(Platform(folder, u"data").c_str()),
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_NE(GetFileAttributesW(Platform(folder, u"DATA\\LIST.TXT").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(Platform(folder, u"nothing.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    // An empty name is an error, not a way of naming the current folder.
    EXPECT_EQ(GetFileAttributesW(u""), INVALID_FILE_ATTRIBUTES);

    HANDLE file = CreateFileW(Platform(folder, u"data\\list.txt").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The size is the five bytes written above, "12345". The second argument, for the high half,
    // may be null.
    EXPECT_EQ(GetFileSize(file, nullptr), 5u);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(CreateFileW(Platform(folder, u"missing").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                          nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

TEST(FileSystem, WfopenWritesAndReadsThroughPlatformNames) {
    TempFolder folder;
    folder.MakeFolder("Out");
    // Only the folder exists, as Out. The lookup has to find it in that case and then create
    // Saved.txt as written here, which the host path below confirms.
    std::u16string name = Platform(folder, u"out\\Saved.txt");
    FILE* out = _wfopen(name.c_str(), u"w");
    ASSERT_NE(out, nullptr);
    // The platform's fputws reports success as exactly 0, so the test doesn't accept just any
    // non-negative value.
    EXPECT_EQ(fputws(u"abc\n", out), 0);
    // Closing flushes the buffered text, so it has to come before the file is read back.
    std::fclose(out);
    // The newline reaches the file as a single byte, with no carriage return added.
    EXPECT_EQ(ReadFile(folder.Path() + "/Out/Saved.txt"), "abc\n");
    FILE* in = _wfopen(Platform(folder, u"OUT\\saved.TXT").c_str(), u"rt");
    ASSERT_NE(in, nullptr);
    std::fclose(in);
    EXPECT_EQ(_wfopen(Platform(folder, u"none.txt").c_str(), u"r"), nullptr);
}

TEST(FileSystem, ModuleFileNameIsThePlatformFormOfTheExecutable) {
    WCHAR name[1024];
    DWORD n = GetModuleFileNameW(nullptr, name, 1024);
    ASSERT_GT(n, 0u);
    // With no override or setting, the path is absolute and starts with a backslash, and no host
    // separator may remain in it.
    EXPECT_EQ(name[0], u'\\');
    EXPECT_EQ(std::u16string(name).find(u'/'), std::u16string::npos);

    PlatformTesting::SetModuleFileName(u"\\opt\\start\\startshell");
    n = GetModuleFileNameW(nullptr, name, 1024);
    EXPECT_EQ(std::u16string(name, n), u"\\opt\\start\\startshell");
    // Five units hold four characters and the terminator, so the 21-character path is cut to
    // "\opt". The return value is then the buffer size, whereas a full copy returns the length
    // without the terminator.
    WCHAR small[5];
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(std::u16string(small), u"\\opt");
    // The override belongs to the process, and the next test needs the module name to come from
    // the setting.
    PlatformTesting::ClearModuleFileName();
}

// An installed shell takes the device folder the setting names for its own: the module is that folder's
// startshell.exe, the folder as named (relative to the current folder, trailing separators dropped, a
// symbolic link kept as it stands).
TEST(FileSystem, TheDeviceFolderSettingNamesTheModulesFolder) {
    TempFolder folder;
    folder.MakeFolder("device");
    ASSERT_EQ(symlink(folder.Host("device").c_str(), folder.Host("linked").c_str()), 0);
    // The relative row is expected to be joined to this folder. The test creates no such relative
    // folder, so the name must not depend on its existence.
    char current[4096];
    ASSERT_NE(getcwd(current, sizeof current), nullptr);
    // The second row ends in two separators and must give the same answer as the first. For "/"
    // the root itself has to survive the trimming, with just one separator before the file name.
    struct Case {
        std::string setting;
        std::u16string expected;
    } cases[] = {
        {folder.Host("device"), folder.Platform("device\\startshell.exe")},
        {folder.Host("device") + "//", folder.Platform("device\\startshell.exe")},
        {folder.Host("linked"), folder.Platform("linked\\startshell.exe")},
        {"relative/device", PlatformPath(std::string(current) + "/relative/device/startshell.exe")},
        {"/", u"\\startshell.exe"},
    };
    for (const auto& c : cases) {
        // The setting changes between calls within one process, so the module name has to follow
        // its current value and can't be remembered from the first call.
        setenv("STARTSHELL_DEVICE_FOLDER", c.setting.c_str(), 1);
        WCHAR name[1024];
        DWORD n = GetModuleFileNameW(nullptr, name, 1024);
        EXPECT_EQ(std::u16string(name, n), c.expected) << c.setting;
    }
    // Empty is unset: the executable's own file again.
    setenv("STARTSHELL_DEVICE_FOLDER", "", 1);
    WCHAR name[1024];
    DWORD n = GetModuleFileNameW(nullptr, name, 1024);
    // This tells the two sources apart only while the test executable's own path doesn't contain
    // startshell.exe.
    EXPECT_EQ(std::u16string(name, n).find(u"startshell.exe"), std::u16string::npos);
    unsetenv("STARTSHELL_DEVICE_FOLDER");
}

// The device's special folders are the user's XDG folders, found through HOME and XDG_DATA_HOME.
TEST(FileSystem, SpecialFoldersAreTheUsersXdgFolders) {
    TempFolder home;
    const char* oldHome = std::getenv("HOME");
    const char* oldData = std::getenv("XDG_DATA_HOME");
    // The values are copied because a later setenv or unsetenv may invalidate the text that getenv
    // returned. After that, oldData serves only to tell whether the variable was set.
    std::string keptHome = oldHome != nullptr ? oldHome : "";
    std::string keptData = oldData != nullptr ? oldData : "";
    setenv("HOME", home.Path().c_str(), 1);
    // Without this variable the data folder falls back to .local/share under HOME, which the table
    // rows expect.
    unsetenv("XDG_DATA_HOME");
    struct Case {
        int folder;
        const char* relative;
    };
    const Case cases[] = {{CSIDL_PERSONAL, "/Documents"},
                          {CSIDL_MYMUSIC, "/Music"},
                          {CSIDL_APPDATA, "/.local/share"},
                          {CSIDL_PROGRAMS, "/.local/share/applications"},
                          {CSIDL_STARTUP, "/.config/autostart"}};
    WCHAR path[MAX_PATH];
    for (const auto& c : cases) {
        // The create argument is FALSE and none of these folders exist in the new home, yet the
        // call must still succeed and give the path.
        ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, c.folder, FALSE)) << c.relative;
        EXPECT_EQ(std::u16string(path), PlatformPath(home.Path() + c.relative)) << c.relative;
    }
    // When set, the variable names the data folder itself: the expected path is home's data
    // folder, with nothing appended.
    setenv("XDG_DATA_HOME", home.Host("data").c_str(), 1);
    ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_APPDATA, FALSE));
    EXPECT_EQ(std::u16string(path), PlatformPath(home.Host("data")));
    struct stat status;
    // This also covers the loop above, which already asked for the Documents folder without
    // creating it.
    EXPECT_NE(stat(home.Host("Documents").c_str(), &status), 0) << "asked without create, nothing is made";
    ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, TRUE));
    EXPECT_EQ(stat(home.Host("Documents").c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // A known character is planted first, so the check below shows that the failing call emptied
    // the buffer and didn't merely leave it alone.
    path[0] = u'x';
    EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, path, 0x7F, FALSE)) << "no such folder";
    EXPECT_EQ(path[0], 0);
    setenv("HOME", keptHome.c_str(), 1);
    // An unset variable and an empty one are different states, so the variable is removed again if
    // it was not there before.
    if (oldData != nullptr)
        setenv("XDG_DATA_HOME", keptData.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(FileSystem, CallsOnExistingAndMissingNamesSetThePlatformsErrors) {
    TempFolder folder;
    folder.Write("old.txt", "x");
    folder.MakeFolder("Sub");
    // Opens a name with the given disposition and returns whether that worked along with the last
    // error. The handle is closed each time, so later rows can open old.txt again with no sharing.
    auto create = [&](const char* name, DWORD disposition) {
        // A value that no row expects shows whether the call set the error itself. Successful
        // opens must overwrite it too, with ERROR_SUCCESS or ERROR_ALREADY_EXISTS.
        SetLastError(0xDEAD);
        HANDLE file = CreateFileW(folder.Platform(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  disposition, 0, nullptr);
        // Read before CloseHandle, which may change the last error.
        DWORD error = GetLastError();
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        return std::make_pair(file != INVALID_HANDLE_VALUE, error);
    };
    struct Case {
        const char* name;
        DWORD disposition;
        bool opened;
        DWORD error;
    };
    // OPEN_ALWAYS and CREATE_ALWAYS succeed on an existing file but still report that it was
    // there. The two new names differ because the first successful open creates its file. A
    // missing last component gives ERROR_FILE_NOT_FOUND; a missing folder before it gives
    // ERROR_PATH_NOT_FOUND, even when the disposition would create the file.
    const Case cases[] = {
        {"old.txt", OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS},
        {"old.txt", CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS},
        {"old.txt", OPEN_EXISTING, true, ERROR_SUCCESS},
        {"old.txt", CREATE_NEW, false, ERROR_FILE_EXISTS},
        {"new1.txt", OPEN_ALWAYS, true, ERROR_SUCCESS},
        {"new2.txt", CREATE_ALWAYS, true, ERROR_SUCCESS},
        {"missing.txt", OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND},
        {"none\\file.txt", OPEN_EXISTING, false, ERROR_PATH_NOT_FOUND},
        {"none\\file.txt", CREATE_ALWAYS, false, ERROR_PATH_NOT_FOUND},
        {"Sub", OPEN_EXISTING, false, ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        auto [opened, error] = create(c.name, c.disposition);
        EXPECT_EQ(opened, c.opened) << c.name << " " << c.disposition;
        EXPECT_EQ(error, c.error) << c.name << " " << c.disposition;
    }

    // The wrapped call runs while the argument is evaluated, so the last error is read after it,
    // and only on failure.
    auto errorOf = [](BOOL result) { return result ? ERROR_SUCCESS : GetLastError(); };
    EXPECT_EQ(errorOf(CreateDirectoryW(folder.Platform("Sub").c_str(), nullptr)), ERROR_ALREADY_EXISTS);
    // A plain file blocks the name just as a folder does, with the same error.
    EXPECT_EQ(errorOf(CreateDirectoryW(folder.Platform("old.txt").c_str(), nullptr)), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(errorOf(CreateDirectoryW(folder.Platform("none\\deeper").c_str(), nullptr)),
              ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(errorOf(DeleteFileW(folder.Platform("Sub").c_str())), ERROR_ACCESS_DENIED);
    EXPECT_EQ(errorOf(DeleteFileW(folder.Platform("missing.txt").c_str())), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(errorOf(DeleteFileW(folder.Platform("none\\file.txt").c_str())), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(GetFileAttributesW(folder.Platform("none\\file.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}
