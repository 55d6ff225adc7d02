/*
 * Starts scripts through CreateProcessW and ShellExecuteExW and checks what the child received,
 * how it is waited for and reaped, and how a failed start is reported. The usual path is to write
 * a script into the test's own temporary folder, launch it with Start, wait with Finish and
 * compare the file the script wrote with the expected text. Finish has to come before that
 * reading, since it makes sure the child is done writing. Changes to PATH, the environment, the
 * signal masks and the dry-run switch affect the whole process or thread, so the tests undo them.
 */
#include "platform/ShellApi.h"
#include "platform/WinBase.h"
#include "platform/WinUser.h"
#include "platform/crt/Utf8.h"
#include "platform/testing.h"
#include "tests/support/ChildCount.h"
#include "tests/support/RecordingScript.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// Keeps the last error next to the result, because any later call could overwrite it.
struct Started {
    BOOL ok = FALSE;
    DWORD error = 0;
    PROCESS_INFORMATION info{};
};

// A negative showState leaves dwFlags at 0, so the start carries no show state at all. The default
// is -1 and not 0 because 0 is SW_HIDE, a state that must be passed on.
Started Start(const std::u16string& name, const std::u16string& commandLine, int showState = -1) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (showState >= 0) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(showState);
    }
    // CreateProcessW wants a command line it may write to, so the constant argument is copied
    // first.
    std::u16string buffer = commandLine;
    Started started;
    SetLastError(0);
    started.ok = CreateProcessW(name.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                &startup, &started.info);
    started.error = GetLastError();
    return started;
}

// Waits for the started program, closes its handles and returns its exit code.
DWORD Finish(Started& started) {
    EXPECT_EQ(WaitForSingleObject(started.info.hProcess, INFINITE), WAIT_OBJECT_0);
    // No test expects this value, so a failed query cannot be mistaken for a real exit code such
    // as 0.
    DWORD code = 0xDEAD;
    EXPECT_TRUE(GetExitCodeProcess(started.info.hProcess, &code));
    // Both handles are closed here, so a Started that went through Finish must not be waited on or
    // closed again.
    CloseHandle(started.info.hThread);
    CloseHandle(started.info.hProcess);
    return code;
}

class ProcessTest : public ::testing::Test {
protected:
    TempFolder folder;
    // The same file has two spellings: Host for POSIX calls and script text, Platform for the
    // calls under test. Host adds the slash itself, while PlatformPath is joined as it stands.
    std::string Host(const std::string& name) const { return folder.Path() + "/" + name; }
    std::u16string Platform(const std::string& name) const { return folder.PlatformPath() + FromUtf8(name); }
    std::string Read(const std::string& name) const { return ReadFile(Host(name)); }
    // Members are initialised in the order of their declaration, and this one writes into folder,
    // so it has to stay below it.
    std::string script = WriteRecordingScript(folder, "Record", Host("log.txt"));
};

} // namespace

TEST_F(ProcessTest, StartsTheProgramWithTheSplitArgumentsAfterItsOwnPath) {
    // Without the C++ escapes the command line is one "two words" a\"b. The quotes hold two words
    // together as one argument, and the backslash turns the last quote into a plain character,
    // which makes three arguments.
    Started started = Start(Platform("Record"), u"one \"two words\" a\\\"b", SW_SHOWNORMAL);
    ASSERT_TRUE(started.ok) << started.error;
    EXPECT_EQ(Finish(started), 0u);
    EXPECT_EQ(Read("log.txt"), script + " [one] [two words] [a\"b] show=1\n");
}

TEST_F(ProcessTest, AnEmptyCommandLineGivesNoArgumentsAndNoShowStateUnlessAsked) {
    Started started = Start(Platform("Record"), u"");
    ASSERT_TRUE(started.ok);
    Finish(started);
    started = Start(Platform("Record"), u"", SW_HIDE);
    ASSERT_TRUE(started.ok);
    Finish(started);
    // Both runs append to one log. A start without the flag reads show=none and one with SW_HIDE
    // reads show=0, so the child can tell a missing state from a hidden one.
    EXPECT_EQ(Read("log.txt"), script + " show=none\n" + script + " show=0\n");
}

// The device folder is the shell's own: a program it starts reports its own file as its module.
TEST_F(ProcessTest, TheChildDoesNotInheritTheDeviceFolder) {
    // The shell's ${NAME-unset} form prints unset only for a variable that does not exist, so one
    // passed on as an empty string would fail the test. The second variable shows that the rest of
    // the environment still gets through.
    folder.WriteScript("Report",
                       "echo \"${STARTSHELL_DEVICE_FOLDER-unset} ${STARTSHELL_SCREEN-unset}\" > \"$0.out\"");
    setenv("STARTSHELL_DEVICE_FOLDER", folder.Path().c_str(), 1);
    setenv("STARTSHELL_SCREEN", "640x480", 1);
    Started started = Start(Platform("Report"), u"");
    // Undone before the first assertion, because a failing ASSERT returns at once and would leave
    // the variables to later tests.
    unsetenv("STARTSHELL_DEVICE_FOLDER");
    unsetenv("STARTSHELL_SCREEN");
    ASSERT_TRUE(started.ok) << started.error;
    EXPECT_EQ(Finish(started), 0u);
    EXPECT_EQ(Read("Report.out"), "unset 640x480\n");
}

TEST_F(ProcessTest, FindsTheProgramIgnoringCaseAndWithoutItsExeSuffix) {
    for (const char* name : {"Record", "record", "RECORD", "Record.exe", "record.EXE"}) {
        // With the old log gone, a single line proves that this spelling started the script. That
        // line holds the real path, whatever case or suffix was asked for.
        std::filesystem::remove(Host("log.txt"));
        Started started = Start(Platform(name), u"x");
        ASSERT_TRUE(started.ok) << name;
        Finish(started);
        EXPECT_EQ(Read("log.txt"), script + " [x] show=none\n") << name;
    }
}

// Each failure also leaves one line on standard error, with the path that was tried and why it failed.
TEST_F(ProcessTest, AProgramThatCannotStartFailsWithAnErrorAndOneLine) {
    // This file has valid script text but no execute permission, while garbage has the permission
    // but no format that can be run. Both give ERROR_BAD_EXE_FORMAT, and only the line on standard
    // error tells them apart.
    folder.Write("plain.txt", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(folder.Write("garbage", "\x01\x02 not a program\n"),
                                 std::filesystem::perms::owner_all);
    folder.MakeFolder("sub");
    struct Case {
        std::u16string name;
        DWORD error;
        std::string line;
    };
    // A file missing from an existing folder gives ERROR_FILE_NOT_FOUND, and a missing folder
    // gives ERROR_PATH_NOT_FOUND, though both lines end in "no such file". The line shows the name
    // as it was asked for, with its .exe suffix, in host spelling.
    const Case cases[] = {
        {Platform("missing"), ERROR_FILE_NOT_FOUND, "cannot start " + Host("missing") + ": no such file"},
        {Platform("missing.exe"), ERROR_FILE_NOT_FOUND,
         "cannot start " + Host("missing.exe") + ": no such file"},
        {Platform("nothere\\missing.exe"), ERROR_PATH_NOT_FOUND,
         "cannot start " + Host("nothere/missing.exe") + ": no such file"},
        {u"", ERROR_FILE_NOT_FOUND, "cannot start a program without a name"},
        {Platform("plain.txt"), ERROR_BAD_EXE_FORMAT,
         "cannot start " + Host("plain.txt") + ": not an executable file"},
        {Platform("sub"), ERROR_ACCESS_DENIED, "cannot start " + Host("sub") + ": not an executable file"},
        {Platform("garbage"), ERROR_BAD_EXE_FORMAT,
         "cannot start " + Host("garbage") + ": Exec format error"},
    };
    for (const auto& c : cases) {
        // Captured separately for each case, so the comparison below also fails when a start
        // writes a second line or none.
        testing::internal::CaptureStderr();
        Started started = Start(c.name, u"");
        std::string written = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(started.ok) << ToUtf8(c.name);
        EXPECT_EQ(started.error, c.error) << ToUtf8(c.name);
        EXPECT_EQ(started.info.hProcess, nullptr);
        EXPECT_EQ(written, "startshell: " + c.line + "\n");
    }
}

// A name without a folder that is not in the current folder is looked for along PATH, with the "X.exe"
// rule and letter case ignored there too; a name with a folder is not.
TEST_F(ProcessTest, ANameWithoutAFolderIsFoundAlongThePath) {
    std::string tool = WriteRecordingScript(folder, "second/Tool", Host("log.txt"));
    folder.Write("first/tool", "#!/bin/sh\n"); // not executable: passed over
    folder.MakeFolder("empty");
    std::filesystem::path current = std::filesystem::current_path();
    // Running from an empty folder keeps the current folder from answering for these names until a
    // script is put there further down.
    std::filesystem::current_path(Host("empty"));
    const char* previousPath = std::getenv("PATH");
    // Copied before setenv, which may make the pointer from getenv invalid.
    std::string savedPath = previousPath != nullptr ? previousPath : "";
    // By POSIX convention the empty entry between the two colons means the current folder. It
    // holds nothing yet, so the search has to pass the unusable file in first and this entry
    // before it reaches second.
    setenv("PATH", (Host("first") + "::" + Host("second")).c_str(), 1);
    std::string log;
    for (const char16_t* name : {u"Tool", u"tool.exe", u"TOOL.EXE"}) {
        Started started = Start(name, u"x");
        // EXPECT and not ASSERT, because returning from here would skip the lines that put PATH
        // and the current folder back.
        EXPECT_TRUE(started.ok) << ToUtf8(name);
        if (started.ok) {
            EXPECT_EQ(Finish(started), 0u);
        }
        log += tool + " [x] show=none\n";
    }
    testing::internal::CaptureStderr();
    // The folder in the name ties it to the current folder: empty/second/Tool.exe is tried and
    // fails, although second/Tool exists beside it and is on PATH.
    Started withFolder = Start(u"second\\Tool.exe", u"");
    Started absent = Start(u"absent.exe", u"");
    std::string written = testing::internal::GetCapturedStderr();
    // The current folder comes first.
    std::string local = WriteRecordingScript(folder, "empty/tool", Host("log.txt"));
    // The argument y sets this run apart from the earlier ones, whose lines end in [x]. Its log
    // line must name empty/tool and not second/Tool.
    Started inCurrentFolder = Start(u"tool.exe", u"y");
    if (inCurrentFolder.ok)
        Finish(inCurrentFolder);
    setenv("PATH", savedPath.c_str(), 1);
    std::filesystem::current_path(current);

    EXPECT_FALSE(withFolder.ok);
    EXPECT_FALSE(absent.ok);
    EXPECT_EQ(written, "startshell: cannot start " + Host("empty/second/Tool.exe") +
                           ": no such file\nstartshell: cannot start " + Host("empty/absent.exe") +
                           ": not in the current folder, beside the shell or along PATH\n");
    EXPECT_TRUE(inCurrentFolder.ok);
    EXPECT_EQ(Read("log.txt"), log + Host("empty/tool") + " [y] show=none\n");
}

TEST_F(ProcessTest, TheChildHasItsOwnSessionDefaultSignalsAndOnlyTheStandardDescriptors) {
    // $$ is the process id of the shell that runs the probe, so the /proc files describe the child
    // itself and not the ls or cut it calls. Field 6 of its stat file is the session id.
    folder.WriteScript("probe", "ls /proc/$$/fd > '" + Host("fds") +
                                    "'\n"
                                    // Read with built-ins only: while the shell forks a helper it
                                    // blocks every signal for a moment, which a helper would see.
                                    "while read -r key value; do case $key in SigBlk:|SigIgn:) echo $key "
                                    "$value;; esac; done < /proc/$$/status > '" +
                                    Host("signals") +
                                    "'\n"
                                    "echo $$ $(cut -d' ' -f6 /proc/$$/stat) > '" +
                                    Host("session") + "'");
    // A descriptor without close-on-exec, as a library might leave one: only the spawn keeps it from the
    // child.
    int opened = open("/dev/null", O_RDONLY);
    // The copy made by dup2 does not carry close-on-exec, so an ordinary exec would pass it on. A
    // fixed number well above the three standard ones is easy to look for in the child's list.
    constexpr int leaked = 47;
    ASSERT_EQ(dup2(opened, leaked), leaked);
    close(opened);
    sigset_t blocked, previousMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    // A blocked signal and an ignored one both survive exec, so one of each is set up here to show
    // that the child starts with neither. The parent's own state is put back before the first
    // check on the child can end the test.
    sigprocmask(SIG_BLOCK, &blocked, &previousMask);
    auto previousUsr1 = signal(SIGUSR1, SIG_IGN);
    Started started = Start(Platform("probe"), u"");
    signal(SIGUSR1, previousUsr1);
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    close(leaked);
    ASSERT_TRUE(started.ok);
    Finish(started);
    std::istringstream fds(Read("fds"));
    std::vector<std::string> descriptors;
    for (std::string fd; fds >> fd;)
        descriptors.push_back(fd);
    // At least three and not exactly three, because a shell may keep its script open on a
    // descriptor of its own.
    EXPECT_GE(descriptors.size(), 3u);
    EXPECT_EQ(std::count(descriptors.begin(), descriptors.end(), std::to_string(leaked)), 0);
    // The low 31 bits are the standard signals; the C library's spawn leaves its own two internal ones
    // (32 and 33) ignored, which exec passes on.
    std::istringstream signals(Read("signals"));
    std::string label, blockedMask, ignoredMask;
    // The kernel lists SigBlk before SigIgn, so the first mask is the blocked one. The label is
    // read only to step over it.
    signals >> label >> blockedMask >> label >> ignoredMask;
    EXPECT_EQ(std::stoull(blockedMask, nullptr, 16), 0u);
    // Signal n is bit n - 1, so signals 32 and 33 are bits 31 and 32, just above this mask: an
    // ignored set of 0x180000000 gives 0 here and passes.
    EXPECT_EQ(std::stoull(ignoredMask, nullptr, 16) & 0x7FFFFFFFu, 0u) << ignoredMask;
    std::istringstream session(Read("session"));
    std::string pid, sid;
    session >> pid >> sid;
    EXPECT_EQ(pid, sid) << "the child leads its own session";
}

TEST_F(ProcessTest, WaitsWithATimeoutAndReportsTheExitCodeOnceEnded) {
    // The child blocks on this FIFO until the test writes to it, so it is certain to be running
    // during the first waits without any sleep.
    std::string fifo = Host("gate");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    folder.WriteScript("gated", "read line < \"$1\"\nexit 7");
    std::u16string line(1, u'"');
    line += Platform("gate");
    line += u'"';
    // The script opens this argument itself and the command line reaches it as plain text, so the
    // backslashes have to become slashes here. The quotes keep the path one argument even if it
    // holds a space.
    for (auto& c : line)
        c = c == u'\\' ? u'/' : c;
    Started started = Start(Platform("gated"), line);
    ASSERT_TRUE(started.ok);
    EXPECT_EQ(WaitForSingleObject(started.info.hProcess, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(started.info.hThread, 30), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(started.info.hProcess, &code));
    // The query succeeds for a running program too, so success alone does not mean that it has
    // ended.
    EXPECT_EQ(code, STILL_ACTIVE);
    int gate = open(fifo.c_str(), O_RDWR); // does not wait for the reader
    ASSERT_EQ(write(gate, "go\n", 3), 3);
    EXPECT_EQ(WaitForSingleObject(started.info.hProcess, 60000), WAIT_OBJECT_0);
    // Closed only after the child has ended. A FIFO drops its buffered data once nobody has it
    // open, which would lose the line if the child had not opened its end yet.
    close(gate);
    EXPECT_EQ(WaitForSingleObject(started.info.hThread, 0), WAIT_OBJECT_0);
    EXPECT_FALSE(GetExitCodeProcess(started.info.hThread, &code)) << "a thread handle is not a process";
    EXPECT_EQ(Finish(started), 7u);
}

TEST_F(ProcessTest, AnEndedChildStaysWaitableWhileOtherChildrenComeAndGo) {
    folder.WriteScript("five", "exit 5");
    Started first = Start(Platform("five"), u"");
    ASSERT_TRUE(first.ok);
    for (int i = 0; i < 5; ++i) { // each start reaps, and each end raises SIGCHLD
        Started other = Start(Platform("Record"), u"");
        ASSERT_TRUE(other.ok);
        EXPECT_EQ(Finish(other), 0u);
    }
    // The exit code has to be kept until it is asked for, however many children are reaped in
    // between. The others end with 0, so a mixed-up result would show.
    EXPECT_EQ(Finish(first), 5u);
}

TEST_F(ProcessTest, QuickStartsWhoseHandlesAreClosedAtOnceLeaveNoZombie) {
    folder.WriteScript("quick", "exit 0");
    std::u16string name = Platform("quick");
    for (int i = 0; i < 1000; ++i) {
        Started started = Start(name, u"");
        ASSERT_TRUE(started.ok) << i;
        // With both handles closed the test has no way left to wait for this child, so it has to
        // be reaped without help, even if it is still running now.
        CloseHandle(started.info.hThread);
        CloseHandle(started.info.hProcess);
    }
    Children children = WaitForNoChildren();
    EXPECT_EQ(children.all, 0) << children.zombies << " of them zombies";
}

// A parent may start the shell with SIGCHLD blocked, and then the reaper's signal never comes: the message
// loop reaps what ended whenever it is about to wait.
TEST_F(ProcessTest, WithSigchldBlockedTheMessageLoopReapsWhatEnded) {
    sigset_t childSignal, before;
    sigemptyset(&childSignal);
    sigaddset(&childSignal, SIGCHLD);
    ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &childSignal, &before), 0);
    folder.WriteScript("quick", "exit 0");
    for (int i = 0; i < 100; ++i) {
        Started started = Start(Platform("quick"), u"");
        ASSERT_TRUE(started.ok) << i;
        CloseHandle(started.info.hThread);
        CloseHandle(started.info.hProcess);
    }
    // GetMessageW blocks while there is no message. The timer gives it one to return with, so that
    // every step of the loop gets through its wait.
    UINT_PTR timer = SetTimer(nullptr, 0, 10, nullptr);
    Children children = CountChildren();
    // Each step sleeps 10 ms, so 2000 steps give up after a little over 20 seconds instead of
    // hanging when a child is never reaped.
    for (int step = 0; step < 2000 && children.all > 0; ++step) {
        MSG msg;
        GetMessageW(&msg, nullptr, 0, 0);
        usleep(10000);
        children = CountChildren();
    }
    KillTimer(nullptr, timer);
    EXPECT_EQ(children.all, 0) << children.zombies << " of them zombies";
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

TEST_F(ProcessTest, TheDryRunRecordsWhatWouldStartAndStartsNothing) {
    PlatformTesting::SetDryRun(true);
    Started started = Start(Platform("record.exe"), u"-a \"b c\"", SW_SHOWNORMAL);
    Started missing = Start(Platform("nothing.exe"), u"");
    SHELLEXECUTEINFOW open{};
    open.cbSize = sizeof open;
    open.lpVerb = u"open";
    std::u16string document = Platform("log.txt");
    open.lpFile = document.c_str();
    open.nShow = SW_SHOWNORMAL;
    EXPECT_TRUE(ShellExecuteExW(&open));
    std::vector<PlatformTesting::PlannedStart> planned = PlatformTesting::PlannedStarts();
    // Switched off ahead of the assertions that can end the test, or later tests would start
    // nothing.
    PlatformTesting::SetDryRun(false);

    ASSERT_TRUE(started.ok);
    ASSERT_TRUE(missing.ok) << "a dry-run start succeeds as a real one would";
    // A dry-run start hands out handles that behave like those of a program already ended with
    // code 0, so a caller that waits does not hang.
    EXPECT_EQ(WaitForSingleObject(started.info.hProcess, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(Finish(started), 0u);
    Finish(missing);
    ASSERT_EQ(planned.size(), 3u);
    // applicationName keeps the name as it was asked for, while hostPath is the file it resolves
    // to: record.exe leads to the script named Record.
    EXPECT_EQ(planned[0].applicationName, Platform("record.exe"));
    EXPECT_EQ(planned[0].hostPath, script);
    EXPECT_EQ(planned[0].commandLine, u"-a \"b c\"");
    EXPECT_EQ(planned[0].showState, SW_SHOWNORMAL);
    EXPECT_TRUE(planned[0].wouldStart);
    EXPECT_FALSE(planned[0].opened);
    EXPECT_FALSE(planned[1].wouldStart);
    EXPECT_TRUE(planned[2].opened);
    EXPECT_EQ(planned[2].hostPath, Host("log.txt"));
    EXPECT_FALSE(planned[2].wouldStart) << "the log file does not exist yet";
    EXPECT_FALSE(std::filesystem::exists(Host("log.txt"))) << "nothing ran";
}

TEST_F(ProcessTest, OpenHandsTheFileToTheDesktopOpener) {
    // A recording script under the opener's name, in a folder put at the head of PATH, is found
    // before an installed xdg-open, so no desktop program starts.
    WriteRecordingScript(folder, "bin/xdg-open", Host("opened.txt"));
    std::string document = folder.Write("Notes.txt", "hello");
    const char* previousPath = std::getenv("PATH");
    std::string savedPath = previousPath != nullptr ? previousPath : "";
    setenv("PATH", (Host("bin") + ":" + savedPath).c_str(), 1);
    struct Case {
        const char16_t* verb;
        std::u16string file;
        BOOL ok;
    };
    // The first case differs from the file name in letter case, yet the log must show the real
    // name. A null verb acts as open. The missing file and the print verb fail without reaching
    // the opener, so the log ends up with two lines.
    const Case cases[] = {
        {u"open", Platform("notes.TXT"), TRUE},
        {nullptr, Platform("Notes.txt"), TRUE},
        {u"open", Platform("absent.txt"), FALSE},
        {u"print", Platform("Notes.txt"), FALSE},
    };
    for (const auto& c : cases) {
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        // Asks for the opener's process handle, which the test needs to wait until the log is
        // written and then has to close itself.
        info.fMask = SEE_MASK_NOCLOSEPROCESS;
        info.lpVerb = c.verb;
        info.lpFile = c.file.c_str();
        info.nShow = SW_SHOWNORMAL;
        EXPECT_EQ(ShellExecuteExW(&info), c.ok) << ToUtf8(c.file);
        if (info.hProcess != nullptr) {
            EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
            CloseHandle(info.hProcess);
        }
    }
    setenv("PATH", savedPath.c_str(), 1);
    std::string opener = Host("bin/xdg-open");
    EXPECT_EQ(Read("opened.txt"),
              opener + " [" + document + "] show=1\n" + opener + " [" + document + "] show=1\n");
}
