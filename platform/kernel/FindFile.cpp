// Listing a folder: FindFirstFileW, FindFirstFileExW, FindNextFileW, FindClose. The whole listing is read
// and sorted when it is opened, so its order is stable (by name, in byte order, with "." and ".." first as
// the platform lists them) and does not change while a caller walks it.
//
// A complete record costs one lookup of each entry's inode (on a memory card, a seek each); a listing of
// names only takes each entry's kind from the folder itself and looks up only "." (for its identity),
// symbolic links (for what they lead to) and entries of a kind the file system does not give.
#include "platform/WinBase.h"
#include "platform/crt/Utf8.h"
#include "platform/crt/WideRuntime.h"
#include "platform/kernel/HostPath.h"
#include "platform/kernel/KernelObject.h"
#include "platform/kernel/PseudoFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// An entry as the listing keeps it until it is delivered: the find record is mostly the room for a long
// name, which only the delivered copy needs.
struct Entry {
    size_t name; // where its terminated name starts in FindObject::names, in UTF-8
    DWORD attributes;
    DWORD identity;
    uint64_t size;
    FILETIME written;
    FILETIME accessed;
};

struct FindObject : KernelObject {
    static constexpr KernelKind Kind = KernelKind::Listing;
    FindObject() : KernelObject(Kind) {}
    std::string names;
    std::vector<Entry> entries;
    size_t next = 0;
};

// A folder's identity as dwOID shows it: one number for each folder, the same through every symbolic
// link that leads to it, so that a walker can tell a folder it has entered already. Files get 0.
DWORD FolderIdentity(const struct statx& status) {
    static std::map<std::pair<dev_t, ino_t>, DWORD> identities;
    auto key = std::make_pair(makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino);
    auto found = identities.find(key);
    if (found != identities.end())
        return found->second;
    DWORD identity = static_cast<DWORD>(identities.size() + 1);
    identities.emplace(key, identity);
    return identity;
}

FILETIME FileTimeOf(const statx_timestamp& time) {
    // 100-nanosecond steps since 1601, the platform's epoch.
    constexpr uint64_t EpochDifference = 11644473600ull;
    uint64_t ticks =
        (static_cast<uint64_t>(time.tv_sec) + EpochDifference) * 10000000ull + time.tv_nsec / 100u;
    return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

// What the write check needs to know of the folder being listed. On the file systems named here the kernel
// decides a write by the mode bits, the read-only state of the mount and the immutable flag alone, so for
// the common case of an entry the process owns the check is settled from the entry's own status, and
// the listing costs one lookup an entry instead of two. Everything else is asked of the kernel.
struct Listing {
    int folder;
    uid_t user = 0;        // the real user, as the kernel's access check takes it; known once examined
    bool examined = false; // the file system and mount below are known
    bool local = false;    // one of the file systems named above
    bool readOnly = false; // the folder's mount
    bool knowsMount = false;
    uint64_t mount = 0; // entries on another mount (a mount point, a link leading away) are asked about

    void Examine() {
        examined = true;
        user = getuid();
        struct statfs system;
        if (fstatfs(folder, &system) != 0)
            return;
        switch (static_cast<unsigned long>(system.f_type)) {
        case EXT4_SUPER_MAGIC:
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case F2FS_SUPER_MAGIC:
        case TMPFS_MAGIC:
            local = true;
            break;
        default:
            break;
        }
        readOnly = (system.f_flags & ST_RDONLY) != 0;
        struct statx status;
        if (!knowsMount && statx(folder, "", AT_EMPTY_PATH, STATX_MNT_ID, &status) == 0 &&
            (status.stx_mask & STATX_MNT_ID) != 0) {
            mount = status.stx_mnt_id;
            knowsMount = true;
        }
    }
};

constexpr unsigned StatusFields =
    STATX_TYPE | STATX_MODE | STATX_UID | STATX_INO | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_MNT_ID;

bool Writable(Listing& listing, const char* name, const struct statx& status) {
    if (!listing.examined)
        listing.Examine();
    bool settled = listing.local && listing.knowsMount && (status.stx_mask & STATX_MNT_ID) != 0 &&
                   status.stx_mnt_id == listing.mount &&
                   (status.stx_attributes_mask & STATX_ATTR_IMMUTABLE) != 0 &&
                   (S_ISREG(status.stx_mode) || S_ISDIR(status.stx_mode));
    if (settled) {
        if (listing.readOnly || (status.stx_attributes & STATX_ATTR_IMMUTABLE) != 0)
            return false;
        if (status.stx_uid == listing.user && (status.stx_mode & S_IWUSR) != 0)
            return true;
        // The owner's bits decide for the owner, except that the superuser may override them.
        if (status.stx_uid == listing.user && listing.user != 0)
            return false;
    }
    // Groups, access lists and the superuser's capabilities are the kernel's to weigh.
    return faccessat(listing.folder, name, W_OK, 0) == 0;
}

// The entry is looked up relative to the open folder: a lookup of one name, not of the whole path again
// for every entry of a large folder.
bool MakeEntry(Listing& listing, const char* name, const struct statx& folderStatus, Entry& entry) {
    bool self = std::strcmp(name, ".") == 0;
    struct statx status = folderStatus;
    // A symbolic link counts as what it leads to; a broken one as a file, and as one that cannot be
    // written.
    bool resolved = self || statx(listing.folder, name, 0, StatusFields, &status) == 0;
    if (!resolved && statx(listing.folder, name, AT_SYMLINK_NOFOLLOW, StatusFields, &status) != 0)
        return false;
    if (self && resolved && (status.stx_mask & STATX_MNT_ID) != 0) {
        listing.mount = status.stx_mnt_id;
        listing.knowsMount = true;
    }
    DWORD attributes = 0;
    entry.identity = 0;
    if (S_ISDIR(status.stx_mode)) {
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
        entry.identity = FolderIdentity(status);
    }
    if (name[0] == '.' && !self && std::strcmp(name, "..") != 0)
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (!resolved || !Writable(listing, name, status))
        attributes |= FILE_ATTRIBUTE_READONLY;
    entry.attributes = attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
    entry.size = S_ISDIR(status.stx_mode) ? 0 : status.stx_size;
    entry.written = FileTimeOf(status.stx_mtime);
    entry.accessed = FileTimeOf(status.stx_atime);
    return true;
}

// The kind of a names-only entry from the folder's own record of it; a symbolic link counts as what it
// leads to (a broken one as a file), and a kind the file system does not give is looked up.
bool MakeNamesEntry(Listing& listing, const char* name, unsigned char type, const struct statx& folderStatus,
                    Entry& entry) {
    bool self = std::strcmp(name, ".") == 0;
    DWORD attributes = 0;
    entry = Entry{};
    if (self || type == DT_LNK || type == DT_UNKNOWN) {
        struct statx status = folderStatus;
        unsigned fields = STATX_TYPE | STATX_INO;
        if (!self && statx(listing.folder, name, 0, fields, &status) != 0 &&
            statx(listing.folder, name, AT_SYMLINK_NOFOLLOW, fields, &status) != 0)
            return false;
        if (S_ISDIR(status.stx_mode)) {
            attributes |= FILE_ATTRIBUTE_DIRECTORY;
            entry.identity = self ? FolderIdentity(status) : 0;
        }
    } else if (type == DT_DIR) {
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    }
    if (name[0] == '.' && !self && std::strcmp(name, "..") != 0)
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    entry.attributes = attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
    return true;
}

// Only the fields and the name with its terminator are written: the rest of the name's room is the
// caller's, and clearing all of it for every entry would cost more than the entry itself.
void Deliver(const FindObject& find, const Entry& entry, WIN32_FIND_DATAW& data) {
    data.dwFileAttributes = entry.attributes;
    data.ftCreationTime = entry.written;
    data.ftLastWriteTime = entry.written;
    data.ftLastAccessTime = entry.accessed;
    data.nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(entry.size & 0xFFFFFFFFu);
    data.dwOID = entry.identity;
    // A host name is at most NAME_MAX bytes, and UTF-16 takes no more units than UTF-8 takes bytes, so it
    // always fits the record's MAX_PATH units.
    size_t length = FromUtf8(std::string_view(find.names.c_str() + entry.name), data.cFileName);
    data.cFileName[length] = 0;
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

// The names in one block, each terminated, and where each starts with the kind the folder gives for it,
// sorted; "." and ".." first.
struct Names {
    struct Start {
        size_t at;
        // The first eight bytes of the name, the first in the highest place: comparing two of these
        // orders names as comparing their bytes does, and settles most comparisons without the names.
        uint64_t key;
        unsigned char type;
    };
    std::string text = std::string(".\0..\0", 5);
    std::vector<Start> starts{{0, 0, DT_DIR}, {2, 0, DT_DIR}};
};

uint64_t SortKey(const char* name, size_t length) {
    uint64_t key = 0;
    for (size_t i = 0; i < sizeof key; ++i)
        key = key << 8 | (i < length ? static_cast<unsigned char>(name[i]) : 0u);
    return key;
}

Names SortedNames(DIR* listing) {
    Names names;
    while (dirent* entry = readdir(listing)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        size_t length = std::strlen(name);
        names.starts.push_back({names.text.size(), SortKey(name, length), entry->d_type});
        names.text.append(name, length + 1);
    }
    const char* text = names.text.c_str();
    std::sort(names.starts.begin() + 2, names.starts.end(),
              [text](const Names::Start& a, const Names::Start& b) {
                  if (a.key != b.key)
                      return a.key < b.key;
                  return std::strcmp(text + a.at, text + b.at) < 0;
              });
    return names;
}

} // namespace

HANDLE WINAPI FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findData) {
    return FindFirstFileExW(fileName, FindExInfoStandard, findData, FindExSearchNameMatch, nullptr, 0);
}

HANDLE WINAPI FindFirstFileExW(LPCWSTR fileName, FINDEX_INFO_LEVELS level, LPVOID record,
                               FINDEX_SEARCH_OPS search, LPVOID searchFilter, DWORD flags) {
    auto* findData = static_cast<LPWIN32_FIND_DATAW>(record);
    bool known = (level == FindExInfoStandard || level == FindExInfoNames) && search == FindExSearchNameMatch;
    if (fileName == nullptr || findData == nullptr || !known || searchFilter != nullptr || flags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::u16string name = fileName;
    size_t cut = name.find_last_of(u"\\/");
    std::u16string pattern = cut == std::u16string::npos ? name : name.substr(cut + 1);
    auto hostFolder = [&](bool resolveCase) {
        if (cut == std::u16string::npos)
            return std::string(".");
        std::u16string written = name.substr(0, cut + 1);
        std::string folder = resolveCase ? HostPath(written.c_str()) : HostPathAsWritten(written.c_str());
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return folder;
    };
    // A walker lists folders it has just been given by a listing, which exist as written.
    DIR* listed = pattern.empty() ? nullptr : opendir(hostFolder(false).c_str());
    if (listed == nullptr && !pattern.empty() && cut != std::u16string::npos)
        listed = opendir(hostFolder(true).c_str());
    if (listed == nullptr) {
        SetLastError(pattern.empty() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // The folder's own status gives its device for the check below and is the "." entry's.
    struct statx folderStatus;
    unsigned folderFields = level == FindExInfoNames ? STATX_TYPE | STATX_INO | STATX_MNT_ID : StatusFields;
    if (statx(dirfd(listed), "", AT_EMPTY_PATH, folderFields, &folderStatus) != 0) {
        closedir(listed);
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // Walkers follow links; in the kernel's own trees they would never come to an end.
    if (OnPseudoFileSystem(dirfd(listed), folderStatus)) {
        closedir(listed);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    Names names = SortedNames(listed);
    bool everything = pattern == u"*.*" || pattern == u"*";
    auto find = std::make_unique<FindObject>();
    find->entries.reserve(names.starts.size());
    Listing listing{dirfd(listed)};
    for (Names::Start start : names.starts) {
        const char* entryName = names.text.c_str() + start.at;
        // The name is matched before the entry is looked up: a pattern costs no lookups of what it leaves
        // out.
        if (!everything) {
            WCHAR wide[NAME_MAX + 1];
            size_t length = FromUtf8(std::string_view(entryName), wide);
            wide[length] = 0;
            if (!PatternMatches(pattern.c_str(), wide))
                continue;
        }
        Entry entry;
        bool made = level == FindExInfoNames
                        ? MakeNamesEntry(listing, entryName, start.type, folderStatus, entry)
                        : MakeEntry(listing, entryName, folderStatus, entry);
        if (!made)
            continue;
        entry.name = start.at;
        find->entries.push_back(entry);
    }
    closedir(listed);
    // The names stay in the block they were read into; the delivered record gets its own UTF-16 copy.
    find->names = std::move(names.text);
    if (find->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    Deliver(*find, find->entries[0], *findData);
    find->next = 1;
    HANDLE handle = AddKernelObject(std::move(find));
    return handle != nullptr ? handle : INVALID_HANDLE_VALUE;
}

BOOL WINAPI FindNextFileW(HANDLE handle, LPWIN32_FIND_DATAW findData) {
    auto* find = FindKernelObject<FindObject>(handle);
    if (find == nullptr)
        return FALSE;
    if (findData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (find->next >= find->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    Deliver(*find, find->entries[find->next++], *findData);
    return TRUE;
}

BOOL WINAPI FindClose(HANDLE handle) {
    if (FindKernelObject<FindObject>(handle) == nullptr)
        return FALSE;
    return CloseKernelObject(handle) ? TRUE : FALSE;
}
