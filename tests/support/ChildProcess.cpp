#include "tests/support/ChildProcess.h"

#include "tests/support/XvfbDisplay.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& addedEnvironment, const std::string& errorFile) {
    std::vector<std::string> environment = addedEnvironment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string name(*entry, std::strcspn(*entry, "="));
        bool replaced = false;
        for (const std::string& added : addedEnvironment)
            replaced = replaced || added.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            environment.push_back(*entry);
    }
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    if (!Started() || ended)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

int ChildProcess::WaitForExit(int milliseconds) {
    if (!Started())
        return -1;
    PollUntil(
        [&] {
            int raw = 0;
            if (!ended && waitpid(pid, &raw, WNOHANG) == pid) {
                ended = true;
                status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            }
            return ended;
        },
        milliseconds);
    return ended ? status : -1;
}
