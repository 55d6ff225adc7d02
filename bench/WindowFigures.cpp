// The whole-process figures on a display: the time from starting a program to its first presented
// frame, and its peak resident memory (what /usr/bin/time -v reports: the kernel's count, from wait4).
// The floor program and the shell run in turn, each several times, and the medians are printed.
//
//   WindowFigures RUNS FLOOR-PROGRAM SHELL-PROGRAM
//
// Each program is started with STARTSHELL_REPORT_FIRST_FRAME=1 and must write "first frame at T ms"
// (T on the monotonic clock) to standard error; a program still running a moment after it is ended with
// SIGTERM, as a device ends its shell.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

double MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

struct Run {
    double firstFrameMs = -1;
    long peakKilobytes = 0;
};

// Reads standard error of the child until the report line, for at most ten seconds; its time, or -1.
double AwaitReport(int pipe) {
    std::string text;
    double deadline = MonotonicMs() + 10000;
    while (MonotonicMs() < deadline) {
        pollfd waiting{pipe, POLLIN, 0};
        if (poll(&waiting, 1, 100) <= 0)
            continue;
        char buffer[512];
        ssize_t got = read(pipe, buffer, sizeof buffer);
        if (got <= 0)
            return -1;
        text.append(buffer, static_cast<size_t>(got));
        size_t at = text.find("first frame at ");
        if (at != std::string::npos && text.find('\n', at) != std::string::npos)
            return std::atof(text.c_str() + at + 15);
    }
    return -1;
}

Run RunOnce(const char* program) {
    int pipes[2];
    if (pipe(pipes) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipes[0]);
    char* argv[] = {const_cast<char*>(program), nullptr};
    double started = MonotonicMs();
    pid_t child = 0;
    int failed = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipes[1]);
    Run run;
    if (failed != 0) {
        close(pipes[0]);
        return run;
    }
    double reported = AwaitReport(pipes[0]);
    if (reported >= 0)
        run.firstFrameMs = reported - started;
    usleep(200 * 1000); // let it settle as a running shell would, then end it
    kill(child, SIGTERM);
    close(pipes[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

template <class T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS FLOOR-PROGRAM SHELL-PROGRAM\n", argv[0]);
        return 2;
    }
    int runs = std::max(1, std::atoi(argv[1]));
    setenv("STARTSHELL_REPORT_FIRST_FRAME", "1", 1);
    const char* names[] = {"floor", "shell"};
    std::vector<double> frames[2];
    std::vector<long> peaks[2];
    for (int i = 0; i < runs; ++i) {
        for (int which = 0; which < 2; ++which) {
            Run run = RunOnce(argv[2 + which]);
            if (run.firstFrameMs < 0) {
                std::fprintf(stderr, "WindowFigures: %s showed no first frame\n", argv[2 + which]);
                return 1;
            }
            frames[which].push_back(run.firstFrameMs);
            peaks[which].push_back(run.peakKilobytes);
        }
    }
    for (int which = 0; which < 2; ++which) {
        std::printf("first-frame-ms %s %.2f\n", names[which], Median(frames[which]));
        std::printf("peak-kb %s %ld\n", names[which], Median(peaks[which]));
    }
    return 0;
}
