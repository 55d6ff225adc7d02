// The platform's program start-up: the runtime calls WinMain with the instance handle, no previous
// instance, the command line and the show command.
#include "platform/WinBase.h"
#include "platform/WinUser.h"
#include "platform/crt/Utf8.h"

#include <string>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand);

namespace {

// One argument quoted so that the platform runtime's splitting gives it back unchanged: quotes around
// anything empty or holding a space, tab or quote, and backslashes doubled where a quote follows them.
std::string Quoted(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos)
        return argument;
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

} // namespace

// The command line is the text after the program's name, as the platform hands it to WinMain.
int main(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += Quoted(argv[i]);
    }
    std::u16string commandLine = FromUtf8(line);
    return WinMain(reinterpret_cast<HINSTANCE>(GetModuleHandleW(nullptr)), nullptr, commandLine.data(),
                   SW_SHOW);
}
