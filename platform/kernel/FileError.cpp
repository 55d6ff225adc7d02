#include "platform/kernel/FileError.h"

#include <sys/stat.h>

#include <cerrno>

// A missing name: a missing file where its folder exists, a missing path where it does not.
DWORD FileErrorOf(int error, const std::string& path) {
    switch (error) {
    case ENOENT: {
        size_t cut = path.find_last_of('/');
        std::string folder = cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
        struct stat status;
        bool folderExists = stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
        return folderExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: // a folder is not a file to open for writing or to delete
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    default:
        return ERROR_INVALID_PARAMETER;
    }
}
