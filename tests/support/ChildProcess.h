// A program a test starts and waits for, with variables added to the test's own environment. It is
// killed if it is still running when the test lets go of it.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct ParentSignals {
    std::vector<int> blocked;
    std::vector<int> ignored;
};

class ChildProcess {
public:
    // With an error file, the program's standard error goes there instead of the test's. The program
    // starts with the signals given blocked or ignored, as a parent that blocks or ignores them would start
    // it.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& addedEnvironment,
                 const std::string& errorFile = {}, const ParentSignals& signals = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid > 0; }
    // Waits a few seconds at most for the program to end: its exit status, or -1 while it still runs (or
    // when it was ended by a signal).
    int WaitForExit(int milliseconds = 5000);
    // Waits the same way: the signal that ended the program, 0 when it exited, -1 while it still runs.
    int WaitForEndingSignal(int milliseconds = 5000);
    pid_t Pid() const { return pid; }

private:
    bool Reaped(int milliseconds);

    pid_t pid = -1;
    bool ended = false;
    int status = -1; // as waitpid gives it
};
