/*
 * Builds paths from what the platform reports and tests files by path. ExeFolderPath reads
 * InstanceHandle and SpecialFolderPath reads FirstMainWindow; ResolvePath combines ExeFolderPath
 * and FileExists to prefer a file beside the executable.
 */
#include "text/Paths.h"

#include "platform/ShellApi.h"
#include "platform/WinBase.h"
#include "text/Globals.h"

WString ExeFolderPath() {
    WCHAR buffer[1024];
    DWORD n = GetModuleFileNameW(reinterpret_cast<HMODULE>(InstanceHandle), buffer, 1024);
    if (n >= 1024)
        n = 1023;
    buffer[n] = 0;
    int32_t cut = static_cast<int32_t>(n);
    // For "C:\app\x.exe", n is 12 and the loop stops at 7, keeping "C:\app\".
    while (cut > 0 && buffer[cut - 1] != u'\\')
        --cut;
    // A name without any "\" gives an empty folder.
    return WString(buffer, cut);
}

WString ResolvePath(const WString& name) {
    WString candidate = WString::Concat(ExeFolderPath(), name);
    if (FileExists(candidate))
        return candidate;
    return name;
}

bool FileExists(const WString& path) {
    // Folders have attributes too, so they count as existing.
    return GetFileAttributesW(path.CStr()) != INVALID_FILE_ATTRIBUTES;
}

uint32_t FileSize(const WString& path) {
    HANDLE file = CreateFileW(path.CStr(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    DWORD size = GetFileSize(file, nullptr);
    CloseHandle(file);
    // A failed query becomes 0, so 0 can mean an empty file or an error.
    return size == INVALID_FILE_SIZE ? 0 : size;
}

WString SpecialFolderPath(int folderId) {
    WCHAR buffer[MAX_PATH];
    buffer[0] = 0;
    if (!SHGetSpecialFolderPath(FirstMainWindow, buffer, folderId, FALSE))
        buffer[0] = 0;
    return WString::ConcatChar(WString(buffer), u'\\');
}
