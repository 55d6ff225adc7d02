/*
 * Starts a program with a chosen signal state and keeps its pid until it has been reaped. Both
 * waiting methods go through Reaped, which stores the wait status once, so they can be called
 * repeatedly and in either order.
 */
#include "tests/support/ChildProcess.h"

#include "tests/support/SpawnArguments.h"
#include "tests/support/XvfbDisplay.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& addedEnvironment, const std::string& errorFile,
                           const ParentSignals& signals) {
    SpawnArguments spawn(argv, addedEnvironment, false);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int signal : signals.blocked)
        sigaddset(&blocked, signal);
    // The mask replaces the one the program would inherit, so with an empty list it starts with no
    // signal blocked.
    posix_spawnattr_setsigmask(&attributes, &blocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    // An ignored signal stays ignored across exec; the test's own handling is put back at once.
    std::vector<struct sigaction> previous(signals.ignored.size());
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    for (size_t i = 0; i < signals.ignored.size(); ++i)
        sigaction(signals.ignored[i], &ignore, &previous[i]);
    // On failure the pid's content is unspecified, so it is set to the value that Started takes as
    // not started.
    if (posix_spawn(&pid, spawn.Args()[0], &actions, &attributes, spawn.Args(), spawn.Environment()) != 0)
        pid = -1;
    for (size_t i = 0; i < signals.ignored.size(); ++i)
        sigaction(signals.ignored[i], &previous[i], nullptr);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    // A reaped pid may already belong to another process, so it must not be signalled.
    if (!Started() || ended)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool ChildProcess::Reaped(int milliseconds) {
    if (!Started())
        return false;
    PollUntil(
        [&] {
            // Once reaped, the program cannot be waited for again; the flag keeps the stored
            // status for later calls.
            if (!ended && waitpid(pid, &status, WNOHANG) == pid)
                ended = true;
            return ended;
        },
        milliseconds);
    return ended;
}

int ChildProcess::WaitForExit(int milliseconds) {
    return Reaped(milliseconds) && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ChildProcess::WaitForEndingSignal(int milliseconds) {
    if (!Reaped(milliseconds))
        return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}
