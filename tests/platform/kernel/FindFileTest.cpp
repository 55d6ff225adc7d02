/*
 * Tests the platform's find calls over real folders: pattern matching, order, attributes, folder
 * identities, read-only marks and end-of-listing errors. The List helper runs a whole search from
 * first entry to close and returns a Listed with the names as one string, the raw entries and the
 * final error. The fixture's tests share one small tree, while the others build their own or read
 * the system's mounts. Expected results come from fixed tables, from a second listing or from the
 * kernel's own answer.
 */
#include "platform/WinBase.h"
#include "platform/crt/Utf8.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets or clears a file's immutable flag, which binds even the superuser; false where the file system or
// the test's rights allow no such flag.
bool MakeImmutable(const std::string& path, bool immutable) {
    // Read-only access is enough here, since the flags are changed through ioctl and not by
    // writing to the file.
    int file = open(path.c_str(), O_RDONLY);
    int flags = 0;
    // The current flags are read first so that only the immutable bit changes and the file's other
    // flags are written back as they were.
    bool done = file >= 0 && ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
    if (file >= 0)
        close(file);
    return done;
}

// The outcome of one complete search. A search that found nothing has empty text and no entries,
// and the error tells why.
struct Listed {
    std::string text; // "name" or "name/" for a folder, space-separated
    std::vector<WIN32_FIND_DATAW> entries;
    // After a listing that ran to its end this is ERROR_NO_MORE_FILES; otherwise it is the error
    // of the failed first call.
    DWORD error = 0;
};

// Runs a search to its end. The standard level goes through FindFirstFileW and other levels
// through FindFirstFileExW, so both entry points are covered.
Listed List(const std::u16string& pattern, FINDEX_INFO_LEVELS level = FindExInfoStandard) {
    Listed listed;
    WIN32_FIND_DATAW entry;
    // Clears any error left by an earlier call, so it can't pass for this search's result.
    SetLastError(0);
    HANDLE find = level == FindExInfoStandard
                      ? FindFirstFileW(pattern.c_str(), &entry)
                      : FindFirstFileExW(pattern.c_str(), level, &entry, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        listed.error = GetLastError();
        return listed;
    }
    // The first call already delivers an entry, so it is recorded before the next one is
    // requested.
    do {
        listed.entries.push_back(entry);
        bool folder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (!listed.text.empty())
            listed.text += ' ';
        listed.text += ToUtf8(entry.cFileName);
        if (folder)
            listed.text += '/';
    } while (FindNextFileW(find, &entry));
    // Taken before FindClose, which could replace the error that ended the loop.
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
        // Also creates the folder Sub, which the listings show as an entry of its own.
        folder.Write("Sub/Deep.exe", "");
        // Written as UTF-8 bytes. A pattern with the small letter has to match it, which checks
        // case folding beyond ASCII.
        folder.Write("\xd0\x96uk.exe", ""); // a Cyrillic capital first
        // The link leads back to the folder that holds it, so paths through loop reach the same
        // entries, and its identity must equal that of ".".
        std::filesystem::create_directory_symlink(folder.Path(), folder.Path() + "/loop");
        // The target is never created, so this entry is listed as a file and not as a folder.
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
    // After the dot entries the order follows character codes, not the alphabet: capitals come
    // before small letters, so Sub precedes beta.txt, and the Cyrillic name is last.
    const std::string all = "./ ../ .hidden Alpha.EXE Sub/ beta.txt broken loop/ \xd0\x96uk.exe";
    // The pattern "*.*" also matches names without a dot, such as Sub. A folder that exists but
    // has no match gives ERROR_FILE_NOT_FOUND, as does a path ending in a separator with no
    // pattern after it. A missing folder, or a file used as one, gives ERROR_PATH_NOT_FOUND.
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
    // Two dot entries and seven names from SetUp. The fixed indexes below rely on this count and
    // on the sorted order.
    ASSERT_EQ(top.entries.size(), 9u);
    ASSERT_EQ(sub.entries.size(), 3u);
    const auto& self = top.entries[0];
    const auto& hidden = top.entries[2];
    const auto& alpha = top.entries[3];
    const auto& subFolder = top.entries[4];
    const auto& loop = top.entries[7];
    // The leading dot alone makes the entry hidden.
    EXPECT_NE(hidden.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(alpha.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(alpha.nFileSizeLow, 5u);
    EXPECT_EQ(alpha.dwOID, 0u) << "files carry no folder identity";
    EXPECT_NE(self.dwOID, 0u);
    EXPECT_EQ(loop.dwOID, self.dwOID) << "a link leads to the folder it names";
    // A folder has one identity, whether it is seen as an entry of its parent or as "." from
    // inside.
    EXPECT_EQ(subFolder.dwOID, sub.entries[0].dwOID);
    EXPECT_EQ(sub.entries[1].dwOID, self.dwOID) << "the parent of Sub";
    EXPECT_NE(subFolder.dwOID, self.dwOID);
}

// A walker's listing of names only: the same entries in the same order with the same kinds, the folder's
// own identity on ".", and nothing of what would cost a lookup of each entry.
TEST_F(FindFileTest, ANamesListingHoldsTheNamesKindsAndTheFoldersIdentity) {
    // The tails cover a full listing, filtered ones, a subfolder, a path through a link and a
    // search without a match.
    for (const char16_t* tail : {u"*.*", u"*.exe", u"B*", u"Sub\\*.*", u"loop\\*.*", u"none*"}) {
        std::u16string pattern = folder.PlatformPath() + tail;
        Listed complete = List(pattern);
        Listed names = List(pattern, FindExInfoNames);
        EXPECT_EQ(names.text, complete.text) << ToUtf8(pattern);
        EXPECT_EQ(names.error, complete.error) << ToUtf8(pattern);
        // Stops here on a mismatch, because the loop indexes both lists with the same position.
        ASSERT_EQ(names.entries.size(), complete.entries.size()) << ToUtf8(pattern);
        for (size_t i = 0; i < names.entries.size(); ++i) {
            const auto& full = complete.entries[i];
            const auto& named = names.entries[i];
            std::string name = ToUtf8(named.cFileName);
            // Only the folder and hidden bits are expected from a names listing. Sub keeps its
            // directory bit, while Alpha.EXE has neither and must therefore show as NORMAL.
            DWORD kinds = full.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
            EXPECT_EQ(named.dwFileAttributes, kinds != 0 ? kinds : static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL))
                << name;
            // Even ".." and subfolders carry 0 here, although the complete listing gives them an
            // identity.
            EXPECT_EQ(named.dwOID, name == "." ? full.dwOID : 0u) << name;
            // The OR is zero only if all three fields are zero, so one check covers them.
            EXPECT_EQ(named.nFileSizeLow | named.nFileSizeHigh | named.ftLastWriteTime.dwLowDateTime, 0u)
                << name;
        }
    }
}

// The listing settles most write checks from the entry's own status instead of asking the kernel; whoever
// runs the test, its answer must be the kernel's.
TEST(FindFile, TheReadOnlyMarkIsTheKernelsWriteCheck) {
    TempFolder folder;
    struct Case {
        const char* name;
        mode_t mode;
    };
    // Unix permissions use only the first class that fits the user. With 0464 the owner is refused
    // although the group may write, so a check that accepts any write bit would fail here for an
    // ordinary user, who owns these files. The superuser may write them all.
    const Case cases[] = {{"owner-writes", 0644},
                          {"nobody-writes", 0444},
                          {"no-access", 0000},
                          {"group-writes", 0464},
                          {"others-write", 0446}};
    for (const auto& c : cases)
        ASSERT_EQ(chmod(folder.Write(c.name, "").c_str(), c.mode), 0);
    ASSERT_EQ(chmod(folder.MakeFolder("shut-folder").c_str(), 0555), 0);
    std::filesystem::create_symlink(folder.Host("nobody-writes"), folder.Host("link-to-shut"));
    std::filesystem::create_symlink(folder.Host("gone"), folder.Host("broken"));
    bool immutable = MakeImmutable(folder.Write("immutable", ""), true);
    Listed listed = List(folder.PlatformPath() + u"*.*");
    // The kernel's answers are gathered while the immutable flag is still set, in the order of the
    // entries so that the index pairs them later.
    std::vector<std::pair<std::string, bool>> kernelWrites;
    for (const auto& entry : listed.entries) {
        std::string name = ToUtf8(entry.cFileName);
        // A link without a target counts as not writable, so its entry is expected to carry the
        // read-only mark.
        kernelWrites.emplace_back(name, name != "broken" && access(folder.Host(name).c_str(), W_OK) == 0);
    }
    // An immutable file can't be deleted, so the flag is cleared before the assertion below could
    // leave the test and the folder is removed.
    if (immutable)
        MakeImmutable(folder.Host("immutable"), false);
    // Five files from the table, the folder, two links, the immutable file and the two dot
    // entries.
    ASSERT_EQ(listed.entries.size(), 11u);
    for (size_t i = 0; i < listed.entries.size(); ++i) {
        const auto& [name, writable] = kernelWrites[i];
        bool marked = (listed.entries[i].dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        EXPECT_EQ(marked, !writable) << name;
        // Applies only where the flag could be set. It then requires the mark even when the test
        // runs as the superuser, whom mode bits don't stop.
        EXPECT_TRUE(marked || name != "immutable" || !immutable) << "no one writes an immutable file";
    }
}

TEST(FindFile, BadHandlesAndArgumentsFailWithoutHarm) {
    WIN32_FIND_DATAW entry;
    EXPECT_EQ(FindFirstFileW(nullptr, &entry), INVALID_HANDLE_VALUE);
    // The pattern is valid, so the missing entry buffer is the reason for the failure.
    EXPECT_EQ(FindFirstFileExW(u".\\*", FindExInfoNames, nullptr, FindExSearchNameMatch, nullptr, 0),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(FindNextFileW(INVALID_HANDLE_VALUE, &entry));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
    // Null is refused as well as INVALID_HANDLE_VALUE.
    EXPECT_FALSE(FindClose(nullptr));
}

namespace {

// The file-system type of the mount at a point, from the mount table; empty when nothing is mounted there.
std::string MountType(const std::string& point) {
    std::ifstream mounts("/proc/self/mounts");
    std::string source, at, type, rest, found;
    // Reading the rest of the line as well makes the next round start at the next mount's source.
    while (mounts >> source >> at >> type && std::getline(mounts, rest)) {
        // Later mounts at the same point cover earlier ones, so the last match is the one in
        // effect.
        if (at == point)
            found = type;
    }
    return found;
}

} // namespace

TEST(FindFile, TheKernelsOwnFileSystemsListAsEmpty) {
    std::vector<std::u16string> folders{u"\\proc\\*.*", u"\\proc\\self\\*.*", u"\\sys\\*.*",
                                        u"\\sys\\class\\*"};
    // The prefix accepts both cgroup and cgroup2.
    if (MountType("/sys/fs/cgroup").starts_with("cgroup"))
        folders.push_back(u"\\sys\\fs\\cgroup\\*.*");
    // /dev is often a plain tmpfs in a container; only the kernel's device file system is left out.
    if (MountType("/dev") == "devtmpfs")
        folders.push_back(u"\\dev\\*.*");
    for (const auto& pattern : folders) {
        Listed listed = List(pattern);
        EXPECT_TRUE(listed.entries.empty()) << ToUtf8(pattern) << ": " << listed.text;
        // Not even the dot entries are reported, so the search fails at its first call, as it does
        // for a pattern without a match.
        EXPECT_EQ(listed.error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << ToUtf8(pattern);
    }
    // A tmpfs of files, such as the shared-memory folder, is no kernel tree and is listed.
    if (MountType("/dev/shm") == "tmpfs") {
        // An ordinary folder lists its dot entries even when it holds no files, so this doesn't
        // depend on what is stored there.
        EXPECT_FALSE(List(u"\\dev\\shm\\*.*").entries.empty());
    }
}
