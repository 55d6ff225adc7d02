// The whole-process figures on a display, measured from outside each program:
//
//   first-frame-ms   from starting the program to its first presented frame;
//   full-screen-ms   the program's own work to its first full screen: from the start to the first frame
//                    presented after its first timer tick, less the 700 ms the shell's start timer waits
//                    (a program that reports no tick shows its full screen in its first frame);
//   peak-kb          the peak resident memory the kernel gives wait4 (what /usr/bin/time -v reports),
//                    read when the program is ended 200 ms after its full screen;
//   map-ms           from starting the program to the display's report that its window was mapped.
//
//   WindowFigures RUNS FLOOR-PROGRAM SHELL-PROGRAM [MAP-ONLY-PROGRAM]
//
// The programs run in turn, each RUNS times, and the medians are printed. The floor and the shell are
// started with STARTSHELL_REPORT_FRAMES=1 and write "frame at T ms" for each frame and "tick at T ms" for
// each timer message (T on the monotonic clock) to standard error. The map-only program (any X client,
// started with standard input empty) is timed to its map alone.
#include <X11/Xlib.h>
#include <fcntl.h>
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

// What the shell's start timer waits before the start tick; its own work is the rest.
constexpr double StartTickWaitMs = 700;

double MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

struct Run {
    double firstFrameMs = -1;
    double fullScreenMs = -1;
    double mapMs = -1;
    long peakKilobytes = 0;
};

// Reads the program's reports and the display's map notices until the full screen is known (and the map,
// when the display is watched), for at most ten seconds.
class Watch {
public:
    // `afterTick`: the full screen is the first frame after the first tick; otherwise the first frame.
    Watch(int pipe, Display* display, double started, bool afterTick)
        : pipe_(pipe), display_(display), started_(started), afterTick_(afterTick) {}

    void Until(Run& run, bool needFrames) {
        double deadline = MonotonicMs() + 10000;
        while (MonotonicMs() < deadline && !Done(run, needFrames)) {
            pollfd waiting[2] = {{pipe_, POLLIN, 0}, {ConnectionNumber(display_), POLLIN, 0}};
            if (XPending(display_) == 0 && poll(waiting, 2, 100) <= 0)
                continue;
            if ((waiting[0].revents & (POLLIN | POLLHUP)) != 0 && !ReadReports(run))
                pipe_ = -1; // the program closed its standard error; the map may still come
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == MapNotify && run.mapMs < 0)
                    run.mapMs = MonotonicMs() - started_;
            }
        }
    }

private:
    bool Done(const Run& run, bool needFrames) const {
        return (!needFrames || run.fullScreenMs >= 0) && run.mapMs >= 0;
    }

    bool ReadReports(Run& run) {
        char buffer[512];
        ssize_t got = read(pipe_, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        text_.append(buffer, static_cast<size_t>(got));
        size_t end;
        while ((end = text_.find('\n')) != std::string::npos) {
            std::string line = text_.substr(0, end);
            text_.erase(0, end + 1);
            if (line.rfind("tick at ", 0) == 0 && firstTick_ < 0)
                firstTick_ = std::atof(line.c_str() + 8);
            if (line.rfind("frame at ", 0) != 0)
                continue;
            double at = std::atof(line.c_str() + 9);
            if (run.firstFrameMs < 0)
                run.firstFrameMs = at - started_;
            if (run.fullScreenMs >= 0)
                continue;
            if (!afterTick_)
                run.fullScreenMs = at - started_;
            else if (firstTick_ >= 0 && at >= firstTick_)
                run.fullScreenMs = at - started_ - StartTickWaitMs;
        }
        return true;
    }

    int pipe_;
    Display* display_;
    double started_;
    bool afterTick_;
    double firstTick_ = -1;
    std::string text_;
};

// Starts the program with standard error on a pipe (and standard input empty), runs `watch`, ends it with
// SIGTERM and returns its peak memory.
template <class Watching>
long RunProgram(const char* program, Watching watching) {
    int pipes[2];
    if (pipe(pipes) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipes[0]);
    char* argv[] = {const_cast<char*>(program), nullptr};
    double started = MonotonicMs();
    pid_t child = 0;
    int failed = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipes[1]);
    if (failed != 0) {
        close(pipes[0]);
        return -1;
    }
    watching(pipes[0], started);
    kill(child, SIGTERM);
    close(pipes[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return usage.ru_maxrss;
}

Run RunFigures(const char* program, Display* display, bool afterTick) {
    Run run;
    run.peakKilobytes = RunProgram(program, [&](int pipe, double started) {
        Watch(pipe, display, started, afterTick).Until(run, true);
        // The peak is read once the full screen has been shown and the program has settled.
        usleep(200 * 1000);
    });
    return run;
}

Run RunMapOnly(const char* program, Display* display) {
    Run run;
    RunProgram(program,
               [&](int pipe, double started) { Watch(pipe, display, started, false).Until(run, false); });
    return run;
}

template <class T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s RUNS FLOOR-PROGRAM SHELL-PROGRAM [MAP-ONLY-PROGRAM]\n", argv[0]);
        return 2;
    }
    int runs = std::max(1, std::atoi(argv[1]));
    setenv("STARTSHELL_REPORT_FRAMES", "1", 1);
    // Map notices of every top-level window, the programs' own included.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "WindowFigures: no display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    const char* names[] = {"floor", "shell", "map-only"};
    int programs = argc - 2;
    std::vector<Run> runsOf[3];
    for (int i = 0; i < runs; ++i) {
        for (int which = 0; which < programs; ++which) {
            XSync(display, True); // notices of an earlier program's windows are not this one's
            Run run = which < 2 ? RunFigures(argv[2 + which], display, which == 1)
                                : RunMapOnly(argv[2 + which], display);
            if ((which < 2 && run.fullScreenMs < 0) || run.mapMs < 0) {
                std::fprintf(stderr, "WindowFigures: %s showed no %s\n", argv[2 + which],
                             run.mapMs < 0 ? "window" : "full screen");
                return 1;
            }
            runsOf[which].push_back(run);
        }
    }
    for (int which = 0; which < programs; ++which) {
        std::vector<double> first, full, map;
        std::vector<long> peak;
        for (const Run& run : runsOf[which]) {
            first.push_back(run.firstFrameMs);
            full.push_back(run.fullScreenMs);
            map.push_back(run.mapMs);
            peak.push_back(run.peakKilobytes);
        }
        std::printf("map-ms %s %.2f\n", names[which], Median(map));
        if (which == 2)
            continue;
        std::printf("first-frame-ms %s %.2f\n", names[which], Median(first));
        std::printf("full-screen-ms %s %.2f\n", names[which], Median(full));
        std::printf("peak-kb %s %ld\n", names[which], Median(peak));
    }
    XCloseDisplay(display);
    return 0;
}
