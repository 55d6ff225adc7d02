// The kernel library: files, folder listings, host paths, processes and the child reaper, command lines,
// the handle table and the program's resources.
//
// Files, folders and the module's own name.
#include "platform/Settings.h"
#include "platform/ShellApi.h"
#include "platform/WinBase.h"
#include "platform/crt/Utf8.h"
#include "platform/crt/WideRuntime.h"
#include "platform/kernel/FileError.h"
#include "platform/kernel/HostPath.h"
#include "platform/kernel/KernelObject.h"
#include "platform/testing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// Answers the platform's file calls with POSIX ones: a name goes through HostPath, the host call
// runs, and a failed call's errno is turned into a platform error kept in LastError. An open file
// is a FileObject behind a kernel handle, from CreateFileW until the object is destroyed. Names
// going the other way, for the module and the special folders, are built as host paths and
// converted by PlatformPath. For the module name a set override comes first, then the device
// folder setting, then the running executable.
DWORD LastError = ERROR_SUCCESS;
// No value means no override; an override set to an empty text still counts as one.
std::optional<std::u16string> ModuleFileNameOverride;

struct FileObject : KernelObject {
    static constexpr KernelKind Kind = KernelKind::File;
    FileObject() : KernelObject(Kind) {}
    // -1 means nothing is open. Zero is a valid descriptor, hence the test for >= 0 in the
    // destructor.
    int descriptor = -1;
    // The object owns its descriptor, so destroying it is what closes the file.
    ~FileObject() override {
        if (descriptor >= 0)
            close(descriptor);
    }
};

} // namespace

DWORD WINAPI GetLastError(void) {
    return LastError;
}
void WINAPI SetLastError(DWORD error) {
    LastError = error;
}

DWORD WINAPI GetFileAttributesW(LPCWSTR fileName) {
    if (fileName == nullptr || *fileName == 0) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::string path = HostPath(fileName);
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        // errno is read straight after the failed call, before another host call can overwrite it.
        SetLastError(FileErrorOf(errno, path));
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISDIR(status.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    // The owner's write bit alone decides, not whether this process may write: mode 0644 gives
    // NORMAL, 0444 gives READONLY.
    return (status.st_mode & S_IWUSR) != 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

HANDLE WINAPI CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD, LPSECURITY_ATTRIBUTES,
                          DWORD creationDisposition, DWORD, HANDLE) {
    if (fileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // Keeps the descriptor from leaking into programs started with exec.
    int flags = O_CLOEXEC;
    bool reads = (desiredAccess & GENERIC_READ) != 0;
    bool writes = (desiredAccess & GENERIC_WRITE) != 0;
    // Access with neither bit set falls through to O_RDONLY.
    flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
    switch (creationDisposition) {
    case CREATE_NEW:
        // O_EXCL makes the check for an existing file and the creation one step, so no other
        // process can create the name in between.
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        flags |= O_CREAT | O_TRUNC;
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case TRUNCATE_EXISTING:
        flags |= O_TRUNC;
        break;
    case OPEN_EXISTING:
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::string path = HostPath(fileName);
    struct stat status;
    // Must be asked before open: with O_CREAT the file would be there afterwards in either case.
    bool existed = stat(path.c_str(), &status) == 0;
    // Refused here because the host would let a directory be opened for reading.
    if (existed && S_ISDIR(status.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // The process's umask narrows the mode: 0666 under umask 022 creates the file as 0644.
    int descriptor = open(path.c_str(), flags, 0666);
    if (descriptor < 0) {
        SetLastError(FileErrorOf(errno, path));
        return INVALID_HANDLE_VALUE;
    }
    // The dispositions that may create the file tell whether it was there before.
    bool mayCreate = creationDisposition == OPEN_ALWAYS || creationDisposition == CREATE_ALWAYS;
    // A successful open writes the error too: OPEN_ALWAYS on an existing file returns a valid
    // handle with ERROR_ALREADY_EXISTS. CREATE_NEW needs no such report, since it fails on an
    // existing file.
    SetLastError(mayCreate && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    auto file = std::make_unique<FileObject>();
    file->descriptor = descriptor;
    HANDLE handle = AddKernelObject(std::move(file));
    // Callers test this call against INVALID_HANDLE_VALUE, so a null from the table is translated.
    return handle != nullptr ? handle : INVALID_HANDLE_VALUE;
}

DWORD WINAPI GetFileSize(HANDLE file, LPDWORD fileSizeHigh) {
    auto* object = FindKernelObject<FileObject>(file);
    if (object == nullptr)
        return INVALID_FILE_SIZE;
    struct stat status;
    if (fstat(object->descriptor, &status) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_FILE_SIZE;
    }
    // The size is split into two halves: 5 GiB is 0x140000000, giving 1 in the high half and
    // 0x40000000 in the low one. Without fileSizeHigh the high half is dropped.
    auto size = static_cast<uint64_t>(status.st_size);
    if (fileSizeHigh != nullptr)
        *fileSizeHigh = static_cast<DWORD>(size >> 32);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL WINAPI CloseHandle(HANDLE object) {
    return CloseKernelObject(object) ? TRUE : FALSE;
}

BOOL WINAPI DeleteFileW(LPCWSTR fileName) {
    if (fileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string path = HostPath(fileName);
    // A symbolic link is itself removed; the file it leads to stays.
    if (unlink(path.c_str()) != 0) {
        SetLastError(FileErrorOf(errno, path));
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES) {
    if (pathName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A name that differs only in letter case from an existing folder resolves to that folder, so
    // mkdir reports it as existing instead of making a second one beside it.
    std::string path = HostPath(pathName);
    if (mkdir(path.c_str(), 0777) != 0) {
        SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : FileErrorOf(errno, path));
        return FALSE;
    }
    return TRUE;
}

// An installed shell cannot keep its Resurs.txt beside /usr/bin/startshell: the device folder setting names
// the folder it takes for its own instead, with the shell's file of the device in it. The folder is taken
// as named, made absolute against the current folder; a symbolic link in it is kept, not resolved.
static std::u16string DeviceFolderModuleName(std::string folder) {
    // front() needs a folder that is not empty, which ModuleFileName checks before calling.
    if (folder.front() != '/') {
        char current[4096];
        if (getcwd(current, sizeof current) != nullptr)
            folder = std::string(current) + "/" + folder;
    }
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // The root becomes empty so that the join below gives "/startshell.exe" with a single slash.
    if (folder == "/")
        folder.clear();
    return PlatformPath(folder + "/startshell.exe");
}

static std::u16string ModuleFileName() {
    if (ModuleFileNameOverride)
        return *ModuleFileNameOverride;
    std::string deviceFolder = Settings::Get(Settings::DeviceFolderSetting);
    if (!deviceFolder.empty())
        return DeviceFolderModuleName(deviceFolder);
    // The executable's real file: a symbolic link to the shell is followed to the folder the shell lies in.
    char buffer[4096];
    // readlink writes no terminator, so the text is built from the count it returns.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    return PlatformPath(std::string(buffer, static_cast<size_t>(n)));
}

DWORD WINAPI GetModuleFileNameW(HMODULE, LPWSTR fileName, DWORD size) {
    if (fileName == nullptr || size == 0)
        return 0;
    std::u16string name = ModuleFileName();
    // As on the device: a name that does not fit is cut and terminated, and the count is the buffer's size.
    if (name.size() >= size) {
        // One unit is kept for the terminator: with a size of 8 and a name of 10 units, 7 are
        // copied, index 7 gets the zero and 8 is returned. A name of exactly 8 units is cut as
        // well.
        std::copy(name.begin(), name.begin() + (size - 1), fileName);
        fileName[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::copy(name.begin(), name.end(), fileName);
    fileName[name.size()] = 0;
    return static_cast<DWORD>(name.size());
}

HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName) {
    // Only the address matters: it is a handle that is not null and stays the same from call to
    // call.
    static int moduleToken;
    if (moduleName != nullptr)
        return nullptr;
    return reinterpret_cast<HMODULE>(&moduleToken);
}

// The special folders of the device, mapped to the user's XDG folders.
BOOL WINAPI SHGetSpecialFolderPath(HWND, LPWSTR path, int folder, BOOL create) {
    if (path == nullptr)
        return FALSE;
    const char* home = std::getenv("HOME");
    std::string base = home != nullptr ? home : "/";
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty XDG_DATA_HOME counts as unset.
    std::string data = dataHome != nullptr && *dataHome != 0 ? dataHome : base + "/.local/share";
    std::string host;
    switch (folder) {
    case CSIDL_PERSONAL:
        host = base + "/Documents";
        break;
    case CSIDL_DESKTOPDIRECTORY:
        host = base + "/Desktop";
        break;
    case CSIDL_MYMUSIC:
        host = base + "/Music";
        break;
    case CSIDL_MYPICTURES:
        host = base + "/Pictures";
        break;
    case CSIDL_MYVIDEO:
        host = base + "/Videos";
        break;
    case CSIDL_APPDATA:
        host = data;
        break;
    case CSIDL_PROGRAMS:
    case CSIDL_STARTMENU:
        host = data + "/applications";
        break;
    case CSIDL_STARTUP:
        host = base + "/.config/autostart";
        break;
    case CSIDL_FONTS:
        host = data + "/fonts";
        break;
    case CSIDL_FAVORITES:
    case CSIDL_RECENT:
        host = data + "/recently-used";
        break;
    case CSIDL_WINDOWS:
        host = "/usr";
        break;
    case CSIDL_PROGRAM_FILES:
        host = "/usr/bin";
        break;
    default:
        path[0] = 0;
        return FALSE;
    }
    // The result is not looked at: where the folder is there already mkdir fails and changes
    // nothing, and the path is returned either way.
    if (create)
        mkdir(host.c_str(), 0777);
    std::u16string wide = PlatformPath(host);
    // The caller's buffer is taken to hold MAX_PATH units, the last of them for the terminator.
    if (wide.size() >= MAX_PATH) {
        path[0] = 0;
        return FALSE;
    }
    std::copy(wide.begin(), wide.end(), path);
    path[wide.size()] = 0;
    return TRUE;
}

namespace PlatformTesting {

// The name is returned as given, without PlatformPath, until ClearModuleFileName is called.
void SetModuleFileName(const std::u16string& platformName) {
    ModuleFileNameOverride = platformName;
}

void ClearModuleFileName() {
    ModuleFileNameOverride.reset();
}

} // namespace PlatformTesting
