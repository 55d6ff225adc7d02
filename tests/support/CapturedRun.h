// A program a test runs to its end, in a folder of the test's choosing, with its standard output and
// standard error kept.
#pragma once

#include <string>
#include <vector>

struct CapturedRun {
    int status = -1; // the exit status, 128 + the signal when a signal ended it, -1 when it did not start
    bool timedOut = false; // it was still running at the deadline, and was killed
    std::string out;
    std::string err;
};

// Runs argv (argv[0] a path) in `folder` (empty: the test's own) with variables added to the test's
// environment (NAME= with nothing after it removes NAME), waiting for it to end, for the given time at
// most.
CapturedRun RunCaptured(const std::vector<std::string>& argv,
                        const std::vector<std::string>& addedEnvironment, const std::string& folder = {},
                        int milliseconds = 30000);
