// The platform's program start-up: the runtime calls WinMain with the instance handle, no previous
// instance, the command line and the show command.
#include "platform/WinBase.h"
#include "platform/WinUser.h"
#include "platform/crt/Utf8.h"

#include <SDL.h>

#include <csignal>
#include <initializer_list>
#include <string>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand);

namespace {

// The signal mask and the ignored signals are inherited, and a service manager or a script may start the
// program with SIGCHLD blocked (its children would never be reaped) or with the termination signals
// blocked or ignored (it could not be stopped). The program takes the defaults for these: a termination
// signal ends it at once, wherever it is, even deep in a folder walk that reads no messages. SDL (the
// display and the sound) would otherwise turn SIGINT and SIGTERM into a quit event that only the message
// loop reads, so it is told to leave them alone before any part of it starts.
void TakeDefaultSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sigset_t own;
    sigemptyset(&own);
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (int signal : {SIGCHLD, SIGTERM, SIGINT}) {
        sigaction(signal, &defaults, nullptr);
        sigaddset(&own, signal);
    }
    sigprocmask(SIG_UNBLOCK, &own, nullptr);
}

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
    TakeDefaultSignals();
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
