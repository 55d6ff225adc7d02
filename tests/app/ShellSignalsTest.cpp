// The shell itself, started as a service manager or a script may start it: with SIGCHLD and the
// termination signals blocked, or the termination signals ignored (a script's job in the background). It
// reaps every program it starts, and a termination signal ends it even in the middle of a long folder walk,
// on the headless display and on a real X server alike.
#include "platform/crt/Utf8.h"
#include "tests/support/ChildCount.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>

namespace {

const ParentSignals ParentBlocks{{SIGCHLD, SIGTERM, SIGINT}, {}};
const ParentSignals ParentIgnores{{}, {SIGTERM, SIGINT}};

// The shell beside its own Resurs.txt, in a folder of its own inside the test's.
std::string PlaceShell(const TempFolder& folder, const std::string& list) {
    folder.Write("device/Resurs.txt", list);
    std::filesystem::copy_file(STARTSHELL_BUILD_DIR "/startshell", folder.Host("device/startshell"));
    return folder.Host("device/startshell");
}

// Tells which watched folders have been opened. A folder walk opens every folder it lists, and nothing
// else opens the fixture's folders.
class OpenWatch {
public:
    OpenWatch() : descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OpenWatch() { close(descriptor); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    int Watch(const std::string& folder) { return inotify_add_watch(descriptor, folder.c_str(), IN_OPEN); }
    // Waits up to the time given for the watched folder to be opened; true once it was.
    bool WaitFor(int watch, int milliseconds) {
        for (int waited = 0; opened.count(watch) == 0 && waited < milliseconds; waited += 20) {
            pollfd ready{descriptor, POLLIN, 0};
            poll(&ready, 1, 20);
            Drain();
        }
        return opened.count(watch) != 0;
    }
    // Whether it has been opened, from the events the kernel has queued so far.
    bool Seen(int watch) {
        Drain();
        return opened.count(watch) != 0;
    }

private:
    void Drain() {
        alignas(inotify_event) char buffer[4096];
        ssize_t length;
        while ((length = read(descriptor, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                opened.insert(event->wd);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    int descriptor;
    std::set<int> opened;
};

// A tree of 10 000 empty folders, walked in name order: "d199/e49" is the last the walk lists.
std::string MakeTree(const TempFolder& folder) {
    for (int d = 0; d < 200; ++d) {
        for (int e = 0; e < 50; ++e) {
            char name[32];
            std::snprintf(name, sizeof name, "tree/d%03d/e%02d", d, e);
            folder.MakeFolder(name);
        }
    }
    return folder.Host("tree");
}

// Starts the shell on a folder line naming the tree, stops it as soon as the walk has begun, sends the
// signal and lets it go on: it must end by that signal at once, not walk on and end later (or never).
void SignalEndsTheShellInTheWalk(const std::vector<std::string>& environment) {
    struct Case {
        int signal;
        bool ignoredByTheParent; // else blocked
    };
    TempFolder folder;
    std::string tree = MakeTree(folder);
    std::string shellPath = PlaceShell(folder, ToUtf8(folder.Platform("tree")) + "\r\n");
    for (Case c : {Case{SIGTERM, false}, Case{SIGINT, false}, Case{SIGTERM, true}, Case{SIGINT, true}}) {
        OpenWatch watch;
        int root = watch.Watch(tree);
        int last = watch.Watch(tree + "/d199/e49");
        ChildProcess shell({shellPath}, environment, {}, c.ignoredByTheParent ? ParentIgnores : ParentBlocks);
        ASSERT_TRUE(shell.Started());
        ASSERT_TRUE(watch.WaitFor(root, 10000)) << "the walk never began";
        ASSERT_EQ(kill(shell.Pid(), SIGSTOP), 0);
        int status = 0;
        ASSERT_EQ(waitpid(shell.Pid(), &status, WUNTRACED), shell.Pid());
        ASSERT_TRUE(WIFSTOPPED(status));
        ASSERT_FALSE(watch.Seen(last)) << "the walk had ended before the shell was stopped in it";
        kill(shell.Pid(), c.signal);
        kill(shell.Pid(), SIGCONT);
        EXPECT_EQ(shell.WaitForEndingSignal(1000), c.signal)
            << strsignal(c.signal)
            << (c.ignoredByTheParent ? ", ignored by the parent" : ", blocked by the parent");
    }
}

} // namespace

TEST(ShellSignals, StartedWithSigchldBlockedItLeavesNoZombieAfter100Launches) {
    TempFolder folder;
    std::string log = folder.Host("launches.log");
    folder.WriteScript("quick", "echo started >> '" + log + "'");
    std::string list;
    for (int i = 0; i < 100; ++i) {
        list += '$';
        list += ToUtf8(folder.Platform("quick.exe"));
        list += "\r\n";
    }
    ChildProcess shell({PlaceShell(folder, list)}, {"STARTSHELL_BACKEND=headless"}, {}, ParentBlocks);
    ASSERT_TRUE(shell.Started());
    auto launches = [&] {
        std::string text = ReadFile(log);
        return std::count(text.begin(), text.end(), '\n');
    };
    ASSERT_TRUE(PollUntil([&] { return launches() == 100; }, 20000)) << launches() << " launches";
    Children left = WaitForNoChildren(shell.Pid());
    EXPECT_EQ(left.all, 0) << left.zombies << " of them zombies";
    EXPECT_EQ(shell.WaitForExit(0), -1) << "the shell itself runs on";
}

TEST(ShellSignals, ATerminationSignalEndsTheShellInTheMiddleOfAWalk) {
    SignalEndsTheShellInTheWalk({"STARTSHELL_BACKEND=headless"});
}

// SDL would take the signals as a quit event, which the walk never reads.
TEST(ShellSignals, ATerminationSignalEndsTheShellInTheMiddleOfAWalkOnAnXServer) {
    if (!XvfbDisplay::Installed())
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): no X server to run the shell on";
    XvfbDisplay display;
    ASSERT_TRUE(display.Running()) << "Xvfb did not start";
    SignalEndsTheShellInTheWalk({"STARTSHELL_BACKEND=sdl", "DISPLAY=" + display.Name()});
}
