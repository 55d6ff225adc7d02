#include "platform/Diagnostics.h"

#include "platform/Settings.h"

#include <set>

#include <unistd.h>

namespace Diagnostics {

namespace {

// One write for the whole line: the programs the shell started write to the same standard error, and a
// line must not be cut by theirs.
void WriteLine(const std::string& what) {
    std::string line = "startshell: " + what + "\n";
    const char* rest = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t written = write(STDERR_FILENO, rest, left);
        if (written <= 0)
            return;
        rest += written;
        left -= static_cast<size_t>(written);
    }
}

} // namespace

void Failure(const std::string& what) {
    WriteLine(what);
}

void FailureOnce(const std::string& key, const std::string& what) {
    static std::set<std::string> reported;
    if (reported.insert(key).second)
        WriteLine(what);
}

bool DebugOn() {
    return Settings::Get("LOG") == "debug";
}

void Debug(const std::string& what) {
    if (DebugOn())
        WriteLine(what);
}

} // namespace Diagnostics
