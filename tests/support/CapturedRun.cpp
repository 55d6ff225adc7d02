/*
 * Starts a program with its input from /dev/null and its output sent to two files in a scratch
 * folder, polls until it ends or the time is up, then reads the files back. Files, unlike pipes,
 * cannot fill up and stall a program nobody is reading from.
 */
#include "tests/support/CapturedRun.h"

#include "tests/support/SpawnArguments.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbDisplay.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

CapturedRun RunCaptured(const std::vector<std::string>& argv,
                        const std::vector<std::string>& addedEnvironment, const std::string& folder,
                        int milliseconds) {
    SpawnArguments spawn(argv, addedEnvironment, true);
    TempFolder scratch;
    std::string outFile = scratch.Host("stdout"), errFile = scratch.Host("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    CapturedRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, spawn.Args()[0], &actions, nullptr, spawn.Args(), spawn.Environment()) == 0) {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the program still runs, so only its pid ends the
        // polling.
        run.timedOut = !PollUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, milliseconds);
        if (run.timedOut) {
            kill(pid, SIGKILL);
            // Reaps the killed program and fills in the status: SIGKILL is 9, so the result is
            // 137.
            waitpid(pid, &status, 0);
        }
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadFile(outFile);
    run.err = ReadFile(errFile);
    return run;
}
