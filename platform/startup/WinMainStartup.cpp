// The platform's program start-up: the runtime calls WinMain with the instance handle, no previous
// instance, the command line and the show command.
#include "platform/WinBase.h"
#include "platform/WinUser.h"

#include <SDL.h>

#include <csignal>
#include <initializer_list>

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

} // namespace

int main() {
    TakeDefaultSignals();
    static WCHAR emptyCommandLine[1] = {0};
    return WinMain(reinterpret_cast<HINSTANCE>(GetModuleHandleW(nullptr)), nullptr, emptyCommandLine,
                   SW_SHOW);
}
