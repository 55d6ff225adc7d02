// The shell's command line: the device shell takes no arguments, the two options a packaged program
// answers print and exit 0 before anything of the shell is built, anything else is a usage error.
#include "tests/support/CapturedRun.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellCommandLine, AnswersHelpAndVersionAndRefusesEverythingElse) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out; // expected at the start of standard output
        std::string err; // expected in standard error
    } cases[] = {
        {{"--help"}, 0, "usage: startshell [--help | --version]\n", ""},
        {{"--version"}, 0, "startshell " STARTSHELL_VERSION "\n", ""},
        {{"--verbose"}, 2, "", "startshell: unexpected argument: --verbose (the shell takes none)\nusage:"},
        {{"--help", "--version"}, 2, "", "usage: startshell [--help | --version]"},
        {{"Resurs.txt"}, 2, "", "unexpected argument: Resurs.txt"},
        {{""}, 2, "", "usage:"}, // an empty argument is still an argument
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{STARTSHELL_BUILD_DIR "/startshell"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // No display: an argument that slipped through would start the shell, which then fails on the
        // display (or runs into the deadline).
        CapturedRun run = RunCaptured(
            argv, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "STARTSHELL_BACKEND=sdl"}, {}, 10000);
        std::string what = c.arguments.empty() ? "" : c.arguments[0];
        EXPECT_EQ(run.status, c.status) << what << "\n" << run.err;
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out) << what;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << what << "\n" << run.err;
        if (c.status == 0)
            EXPECT_EQ(run.err, "") << what;
        else
            EXPECT_EQ(run.out, "") << what;
    }
}

} // namespace
