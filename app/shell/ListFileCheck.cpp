/*
 * Tries to open Resurs.txt in the executable's folder and read one byte, then reports the saved
 * errno text if either step failed.
 */
#include "app/shell/ListFileCheck.h"

#include "platform/Diagnostics.h"
#include "platform/kernel/HostPath.h"
#include "text/Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

void ReportUnreadableListFile() {
    WString path = WString::Concat(ExeFolderPath(), WString(u"Resurs.txt"));
    std::string host = HostPath(path.CStr());
    FILE* file = std::fopen(host.c_str(), "r");
    // Opening succeeds for a folder; only reading tells.
    int error = file == nullptr ? errno : 0;
    if (file != nullptr) {
        errno = 0;
        // An empty file also gives EOF, so ferror separates a failed read from a plain end.
        if (std::fgetc(file) == EOF && std::ferror(file))
            error = errno;
        std::fclose(file);
    }
    if (error != 0)
        Diagnostics::Failure("cannot read the program list " + host + ": " + std::strerror(error));
}
