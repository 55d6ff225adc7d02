// Listing a folder: FindFirstFileW, FindNextFileW, FindClose. The whole listing is read and sorted when it
// is opened, so its order is stable (by name, in byte order, with "." and ".." first as the platform lists
// them) and does not change while a caller walks it.
#include "platform/HostPath.h"
#include "platform/KernelObject.h"
#include "platform/Utf8.h"
#include "platform/WideRuntime.h"
#include "platform/WinBase.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct FindObject : KernelObject {
    std::vector<WIN32_FIND_DATAW> entries;
    size_t next = 0;
};

// A folder's identity as dwOID shows it: one number for each folder, the same through every symbolic
// link that leads to it, so that a walker can tell a folder it has entered already. Files get 0.
DWORD FolderIdentity(const struct stat& status) {
    static std::map<std::pair<dev_t, ino_t>, DWORD> identities;
    auto key = std::make_pair(status.st_dev, status.st_ino);
    auto found = identities.find(key);
    if (found != identities.end())
        return found->second;
    DWORD identity = static_cast<DWORD>(identities.size() + 1);
    identities.emplace(key, identity);
    return identity;
}

FILETIME FileTimeOf(const timespec& time) {
    // 100-nanosecond steps since 1601, the platform's epoch.
    constexpr uint64_t EpochDifference = 11644473600ull;
    uint64_t ticks = (static_cast<uint64_t>(time.tv_sec) + EpochDifference) * 10000000ull +
                     static_cast<uint64_t>(time.tv_nsec) / 100u;
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

// The entry is looked up relative to the open folder: a lookup of one name, not of the whole path again
// for every entry of a large folder.
bool MakeEntry(int folder, const std::string& name, WIN32_FIND_DATAW& entry) {
    std::u16string wide = FromUtf8(name);
    if (wide.size() >= MAX_PATH)
        return false; // the platform has no such name
    entry = WIN32_FIND_DATAW{};
    std::copy(wide.begin(), wide.end(), entry.cFileName);
    struct stat status;
    // A symbolic link counts as what it leads to; a broken one as a file.
    if (fstatat(folder, name.c_str(), &status, 0) != 0 &&
        fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    DWORD attributes = 0;
    if (S_ISDIR(status.st_mode)) {
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
        entry.dwOID = FolderIdentity(status);
    }
    if (name[0] == '.' && name != "." && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (faccessat(folder, name.c_str(), W_OK, 0) != 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    entry.dwFileAttributes = attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
    auto size = static_cast<uint64_t>(S_ISDIR(status.st_mode) ? 0 : status.st_size);
    entry.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    entry.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
    entry.ftCreationTime = FileTimeOf(status.st_mtim);
    entry.ftLastWriteTime = FileTimeOf(status.st_mtim);
    entry.ftLastAccessTime = FileTimeOf(status.st_atim);
    return true;
}

// "*" takes any run (also an empty one), "?" any one character; letter case is ignored.
bool PatternMatches(const WCHAR* pattern, const WCHAR* name) {
    const WCHAR* star = nullptr;
    const WCHAR* resume = nullptr;
    while (*name != 0) {
        if (*pattern == u'*') {
            star = pattern++;
            resume = name;
        } else if (*pattern != 0 && (*pattern == u'?' || towlower(*pattern) == towlower(*name))) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == u'*')
        ++pattern;
    return *pattern == 0;
}

std::vector<std::string> SortedNames(DIR* listing) {
    std::vector<std::string> names;
    while (dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    names.insert(names.begin(), {".", ".."});
    return names;
}

} // namespace

HANDLE WINAPI FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData) {
    if (fileName == nullptr || findData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::u16string name = fileName;
    size_t cut = name.find_last_of(u"\\/");
    std::u16string pattern = cut == std::u16string::npos ? name : name.substr(cut + 1);
    std::string folder = cut == std::u16string::npos ? "." : HostPath(name.substr(0, cut + 1).c_str());
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    DIR* listing = pattern.empty() ? nullptr : opendir(folder.c_str());
    if (listing == nullptr) {
        SetLastError(pattern.empty() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::vector<std::string> names = SortedNames(listing);
    bool everything = pattern == u"*.*" || pattern == u"*";
    auto* find = new FindObject;
    for (const auto& entryName : names) {
        WIN32_FIND_DATAW entry;
        if (MakeEntry(dirfd(listing), entryName, entry) &&
            (everything || PatternMatches(pattern.c_str(), entry.cFileName)))
            find->entries.push_back(entry);
    }
    closedir(listing);
    if (find->entries.empty()) {
        delete find;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *findData = find->entries[0];
    find->next = 1;
    return static_cast<KernelObject*>(find);
}

BOOL WINAPI FindNextFileW(HANDLE handle, LPWIN32_FIND_DATAW findData) {
    auto* find = dynamic_cast<FindObject*>(ObjectOf(handle));
    if (find == nullptr || findData == nullptr) {
        SetLastError(find == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (find->next >= find->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *findData = find->entries[find->next++];
    return TRUE;
}

BOOL WINAPI FindClose(HANDLE handle) {
    auto* find = dynamic_cast<FindObject*>(ObjectOf(handle));
    if (find == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    delete find;
    return TRUE;
}
