/*
 * Exercises ProgramLauncher with scripts in a temporary folder that stands in for the shell's own.
 * Some tests use a dry run, which records the planned start for inspection, and others start real
 * processes and read what the scripts wrote to a log. Together they cover where the file name and
 * command line come from, when the continuation at OnDone happens for each Wait value, and that
 * finished children are reaped. Open is checked separately, as it plans an opening and does not
 * continue.
 */
#include "elements/ProgramLauncher.h"
#include "platform/crt/Utf8.h"
#include "platform/testing.h"
#include "tests/support/ChildCount.h"
#include "tests/support/ElementHarness.h"
#include "tests/support/RecordingScript.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

// Gives each test its own folder and makes it the shell's folder by setting the module file name.
class ProgramLauncherTest : public ::testing::Test {
protected:
    TempFolder folder;
    DeliveryOn on;
    // The path as the host's file functions take it; Platform gives the same file in the form the
    // launcher works with.
    std::string Host(const std::string& name) const { return folder.Path() + "/" + name; }
    std::u16string Platform(const std::string& name) const { return folder.PlatformPath() + FromUtf8(name); }
    // Must stay below folder, because members are initialised in the order of their declaration
    // and this one writes into the folder.
    std::string script = WriteRecordingScript(folder, "Record", Host("log.txt"));

    void SetUp() override { PlatformTesting::SetModuleFileName(Platform("startshell.exe")); }
    // Both settings outlive the fixture object, so they are undone here to keep them out of the
    // next test.
    void TearDown() override {
        PlatformTesting::ClearModuleFileName();
        PlatformTesting::SetDryRun(false);
    }
};

// Runs the launcher on an incoming value through FireLink (so that the continuation is delivered).
void RunOn(ProgramLauncher& launcher, Value incoming) {
    FireLink(NewLink(&launcher, &ProgramLauncher::Run, 0), &incoming);
}

// Whether the thread is blocked waiting for a child (in wait4), read from the kernel's view of it.
bool InWait(pid_t thread) {
    // The file starts with the number of the system call the thread is blocked in. For a running
    // thread it holds a word instead, the number cannot be read, and the answer is false.
    std::ifstream syscall("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    syscall >> number;
    return number == SYS_wait4;
}

} // namespace

TEST_F(ProgramLauncherTest, ReadsTheFileNameThenTheCommandLineAndContinuesAtOnDone) {
    Source nameSource, argumentsSource;
    nameSource.value = MakeText(WString(u"Record"));
    argumentsSource.value = MakeText(WString(u"p \"q r\""));
    const std::u16string resolved = Platform("Record");
    const std::u16string absolute = Platform("Record");
    struct Case {
        const char* what;
        std::u16string fileName, arguments;
        bool links;
        std::u16string incoming;
        uint8_t showState;
        std::u16string expectName, expectLine;
        bool wouldStart;
    };
    // An empty FileName lets the incoming text name the program; once FileName is set, the same
    // text becomes the command line unless Arguments is set too. Names found beside the shell are
    // made absolute.
    const Case cases[] = {
        {"the incoming text names the program beside the shell", u"", u"", false, u"Record", 1, resolved, u"",
         true},
        {"a name not beside the shell stays as it is", u"", u"", false, u"absent.exe", 1, u"absent.exe", u"",
         false},
        {"an absolute name stays as it is", u"", u"", false, absolute, 0, absolute, u"", true},
        {"a set FileName makes the incoming text the command line", u"Record", u"", false, u"x \"y z\"", 1,
         resolved, u"x \"y z\"", true},
        {"set Arguments leave the incoming text unused", u"Record", u"-a", false, u"x", 1, resolved, u"-a",
         true},
        {"data links come first", u"", u"", true, u"ignored", 5, resolved, u"p \"q r\"", true},
    };
    PlatformTesting::SetDryRun(true);
    for (const auto& c : cases) {
        // Drops the plan of the previous case, as exactly one is expected below.
        PlatformTesting::ClearPlannedStarts();
        ProgramLauncher launcher;
        launcher.FileName = WString(c.fileName.c_str());
        launcher.Arguments = WString(c.arguments.c_str());
        launcher.ShowState = c.showState;
        if (c.links) {
            launcher.FileNameLink = nameSource.Entry();
            launcher.ArgumentsLink = argumentsSource.Entry();
        }
        Recorder done;
        launcher.OnDone = done.Entry();
        RunOn(launcher, MakeText(WString(c.incoming.c_str())));
        auto planned = PlatformTesting::PlannedStarts();
        ASSERT_EQ(planned.size(), 1u) << c.what;
        EXPECT_EQ(planned[0].applicationName, c.expectName) << c.what;
        EXPECT_EQ(planned[0].commandLine, c.expectLine) << c.what;
        EXPECT_EQ(planned[0].showState, c.showState) << c.what;
        EXPECT_EQ(planned[0].wouldStart, c.wouldStart) << c.what;
        ASSERT_EQ(done.Count(), 1u) << c.what;
        EXPECT_EQ(done.values[0].kind, ValueKind::None) << c.what;
    }
}

TEST_F(ProgramLauncherTest, StartsTheProgramAndAMissingOneStillContinues) {
    ProgramLauncher launcher;
    launcher.ShowState = 1;
    // Waiting makes sure both scripts have written their line before the log is read.
    launcher.Wait = 1;
    Recorder done;
    launcher.OnDone = done.Entry();
    RunOn(launcher, MakeText(WString(u"record")));
    // The script is called Record, so neither the different case nor the added .exe keeps it from
    // being found.
    RunOn(launcher, MakeText(WString(Platform("RECORD.exe").c_str())));
    RunOn(launcher, MakeText(WString(u"missing.exe")));
    RunOn(launcher, MakeText(WString(u"")));
    EXPECT_EQ(done.Count(), 4u);
    EXPECT_EQ(ReadFile(Host("log.txt")), script + " show=1\n" + script + " show=1\n");
}

TEST_F(ProgramLauncherTest, WaitOneBlocksUntilTheProgramHasEnded) {
    ASSERT_EQ(mkfifo(Host("gate").c_str(), 0600), 0);
    // The script cannot write "end" before a line arrives through the pipe.
    folder.WriteScript("Gated", "read line < '" + Host("gate") + "'\necho end >> '" + Host("log.txt") + "'");
    // The gate opens only once the launcher's thread is waiting for the child.
    pid_t self = static_cast<pid_t>(syscall(SYS_gettid));
    std::thread opener([&] {
        // Gives up after roughly ten seconds and opens the gate anyway, so a launcher that never
        // waits makes the test fail instead of hang.
        for (int step = 0; step < 10000 && !InWait(self); ++step)
            usleep(1000);
        int gate = open(Host("gate").c_str(), O_WRONLY);
        (void)!write(gate, "go\n", 3);
        close(gate);
    });
    ProgramLauncher launcher;
    launcher.FileName = WString(u"Gated");
    launcher.Wait = 1;
    std::string atDone;
    Recorder done;
    // Reads the log at the moment of the continuation; reading it after RunOn could not show that
    // the program ended first.
    done.reaction = [&](Value*) { atDone = ReadFile(Host("log.txt")); };
    launcher.OnDone = done.Entry();
    RunOn(launcher, Value());
    opener.join();
    EXPECT_EQ(atDone, "end\n");
}

TEST_F(ProgramLauncherTest, OtherWaitValuesReturnWhileTheProgramRuns) {
    ASSERT_EQ(mkfifo(Host("gate").c_str(), 0600), 0);
    folder.WriteScript("Gated", "read line < '" + Host("gate") + "'\necho end >> '" + Host("log.txt") + "'");
    int gate = open(Host("gate").c_str(), O_RDWR); // keeps the gate from ever blocking its opener
    // Only 1 means waiting; other nonzero values behave like 0.
    for (uint8_t wait : {0, 2, 255}) {
        ProgramLauncher launcher;
        launcher.FileName = WString(u"Gated");
        launcher.Wait = wait;
        Recorder done;
        launcher.OnDone = done.Entry();
        RunOn(launcher, Value());
        EXPECT_EQ(done.Count(), 1u);
        EXPECT_EQ(ReadFile(Host("log.txt")), std::string()) << "Wait " << int(wait) << ": still running";
    }
    // One line for each of the three programs, which all read from the same pipe.
    ASSERT_EQ(write(gate, "1\n2\n3\n", 6), 6);
    // Three times "end" with its line break makes 12 bytes. The programs finish in their own time,
    // so the log is polled.
    for (int step = 0; step < 10000 && ReadFile(Host("log.txt")).size() < 12; ++step)
        usleep(1000);
    close(gate);
    EXPECT_EQ(ReadFile(Host("log.txt")), "end\nend\nend\n");
}

TEST_F(ProgramLauncherTest, QuickStartsThatAreNotWaitedForLeaveNoZombie) {
    constexpr int Starts = 1000;
    folder.WriteScript("Quick", "echo >> '" + Host("quick.txt") + "'");
    ProgramLauncher launcher;
    launcher.FileName = WString(u"Quick");
    Recorder done;
    launcher.OnDone = done.Entry();
    for (int i = 0; i < Starts; ++i)
        RunOn(launcher, Value());
    EXPECT_EQ(done.Count(), static_cast<size_t>(Starts));
    // The last programs may still be running after the loop, so the count is taken after giving
    // them time to end.
    Children children = WaitForNoChildren();
    EXPECT_EQ(children.all, 0) << children.zombies << " of them zombies";
    errno = 0;
    // With no children at all, waitpid fails with ECHILD; it would return 0 for one still running
    // and a process id for a zombie.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child was left to reap";
    EXPECT_EQ(errno, ECHILD);
    std::string runs = ReadFile(Host("quick.txt"));
    EXPECT_EQ(std::count(runs.begin(), runs.end(), '\n'), Starts) << "every start ran the program";
}

TEST_F(ProgramLauncherTest, OpenHandsTheResolvedFileToTheDesktopOpener) {
    WriteRecordingScript(folder, "bin/xdg-open", Host("opened.txt"));
    std::string document = folder.Write("Notes.txt", "hello");
    PlatformTesting::SetDryRun(true);
    ProgramLauncher launcher;
    launcher.Wait = 1;
    Recorder done;
    launcher.OnDone = done.Entry();
    Value incoming = MakeText(WString(u"Notes.txt"));
    FireLink(NewLink(&launcher, &ProgramLauncher::Open, 1), &incoming);
    auto planned = PlatformTesting::PlannedStarts();
    ASSERT_EQ(planned.size(), 1u);
    // Tells this plan from an ordinary start of a program.
    EXPECT_TRUE(planned[0].opened);
    EXPECT_EQ(planned[0].applicationName, Platform("Notes.txt"));
    EXPECT_EQ(planned[0].hostPath, document);
    EXPECT_EQ(planned[0].showState, 1);
    EXPECT_EQ(done.Count(), 0u) << "Open sends nothing";
}
