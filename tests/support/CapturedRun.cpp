#include "tests/support/CapturedRun.h"

#include "tests/support/TempFolder.h"
#include "tests/support/XvfbDisplay.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

bool Overridden(const char* entry, const std::vector<std::string>& added) {
    std::string name(entry, std::strcspn(entry, "="));
    for (const std::string& variable : added)
        if (variable.compare(0, name.size() + 1, name + "=") == 0)
            return true;
    return false;
}

} // namespace

CapturedRun RunCaptured(const std::vector<std::string>& argv,
                        const std::vector<std::string>& addedEnvironment, const std::string& folder,
                        int milliseconds) {
    std::vector<std::string> environment;
    for (const std::string& variable : addedEnvironment)
        if (variable.back() != '=')
            environment.push_back(variable);
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!Overridden(*entry, addedEnvironment))
            environment.emplace_back(*entry);
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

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
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) {
        int status = 0;
        run.timedOut = !PollUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, milliseconds);
        if (run.timedOut) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadFile(outFile);
    run.err = ReadFile(errFile);
    return run;
}
