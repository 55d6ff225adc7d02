// A program a test starts and waits for, with variables added to the test's own environment. It is
// killed if it is still running when the test lets go of it.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    // With an error file, the program's standard error goes there instead of the test's.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& addedEnvironment,
                 const std::string& errorFile = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid > 0; }
    pid_t Pid() const { return pid; }
    // Waits a few seconds at most for the program to end: its exit status, or -1 while it still runs (or
    // when it was ended by a signal).
    int WaitForExit(int milliseconds = 5000);

private:
    pid_t pid = -1;
    bool ended = false;
    int status = -1;
};
