// The shell on a real Wayland compositor (the kiosk compositor cage on wlroots' headless backend): when the
// compositor ends under it, the shell ends at once with status 1 and one line, as it does on X.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

bool OnPath(const std::string& program) {
    return !CommandOutput("command -v " + program).empty();
}

class ShellOnWaylandTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("cage") || !OnPath("Xwayland") || !OnPath("setpriv"))
            GTEST_SKIP()
                << "cage, Xwayland or setpriv is not installed (Debian packages cage, xwayland, util-linux)";
        // The compositor refuses to run as root: as root, it and the shell run as nobody.
        runAs = getuid() == 0 ? getpwnam("nobody") : nullptr;
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
        std::filesystem::copy_file(STARTSHELL_BUILD_DIR "/startshell", folder.Host("startshell"));
        folder.Write("Resurs.txt", "Tools\\first.exe;First\r\n");
        std::string runtime = folder.MakeFolder("runtime");
        if (runAs != nullptr && chown(runtime.c_str(), runAs->pw_uid, runAs->pw_gid) != 0)
            GTEST_SKIP() << "cannot hand the compositor's runtime folder to nobody";
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    }
    void TearDown() override {
        compositor.reset();
        std::string pid = ReadFile(folder.Host("shell.pid"));
        if (!pid.empty() && ReadFile(folder.Host("status")).empty())
            kill(std::atoi(pid.c_str()), SIGKILL);
    }

    // The compositor with the shell as its one client. A small wrapper between them keeps the shell's pid
    // and, once it has ended, its exit status: the shell is the compositor's child, not the test's. The
    // compositor names its X server for its clients in DISPLAY; the shell is to use Wayland.
    void Start() {
        std::vector<std::string> argv;
        if (runAs != nullptr)
            argv = {"/usr/bin/setpriv", "--reuid=" + std::to_string(runAs->pw_uid),
                    "--regid=" + std::to_string(runAs->pw_gid), "--clear-groups"};
        std::string cage = CommandOutput("command -v cage");
        argv.push_back(cage.substr(0, cage.find('\n')));
        for (const char* word : {"--", "/bin/sh", "-c",
                                 "unset DISPLAY; cd \"$0\"; ./startshell 2>errors.txt & echo $! >shell.pid; "
                                 "wait $!; echo $? >status"})
            argv.push_back(word);
        argv.push_back(folder.Path());
        compositor = std::make_unique<ChildProcess>(
            argv,
            std::vector<std::string>{"XDG_RUNTIME_DIR=" + folder.Host("runtime"), "WLR_BACKENDS=headless",
                                     "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1",
                                     "STARTSHELL_BACKEND=sdl", "STARTSHELL_LOG=debug",
                                     "HOME=" + folder.Path()},
            folder.Host("compositor.txt"));
    }

    TempFolder folder;
    passwd* runAs = nullptr;
    std::unique_ptr<ChildProcess> compositor;
};

TEST_F(ShellOnWaylandTest, ALostCompositorEndsTheShellWithStatusOneAndOneLine) {
    Start();
    // With the debug log the shell says when it reads its list, 0.7 s after its window has shown.
    ASSERT_TRUE(PollUntil([&] {
        return ReadFile(folder.Host("errors.txt")).find("startshell: read ") != std::string::npos;
    })) << "the shell never came up: "
        << ReadFile(folder.Host("compositor.txt")) << ReadFile(folder.Host("errors.txt"));
    compositor.reset(); // SIGKILL
    ASSERT_TRUE(PollUntil([&] { return !ReadFile(folder.Host("status")).empty(); }))
        << "the shell did not end within 5 s";
    EXPECT_EQ(ReadFile(folder.Host("status")), "1\n");
    std::string said = ReadFile(folder.Host("errors.txt"));
    const std::string last = "startshell: lost the display WAYLAND_DISPLAY=wayland-0; the shell ends\n";
    ASSERT_GE(said.size(), last.size()) << said;
    EXPECT_EQ(said.substr(said.size() - last.size()), last) << said;
}

} // namespace
