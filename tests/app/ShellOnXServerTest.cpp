// The shell itself on a real X server (Xvfb, no window manager) with the SDL display: where its window
// stands and how large, a click on a program button starts the program, a click on a close button ends the
// shell with exit status 0, and what the shell says on standard error when something goes wrong.
#include "tests/support/ChildProcess.h"
#include "tests/support/RecordingScript.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

// The main window has a three-pixel frame, so a control at (x, y) in it is at (x + 3, y + 3) on the screen.
constexpr int Frame = 3;

class ShellOnXServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::Installed())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): no X server to run the shell on";
        ASSERT_TRUE(display.Running()) << "Xvfb did not start";
        std::filesystem::copy_file(STARTSHELL_BUILD_DIR "/startshell", folder.Path() + "/startshell");
        log = folder.Path() + "/launches.log";
        errors = folder.Path() + "/errors.txt";
        WriteRecordingScript(folder, "Tools/first.exe", log);
        folder.Write("Resurs.txt", "Tools\\first.exe;First\r\nTools\\second.exe;Second\r\n");
        WriteRecordingScript(folder, "Tools/second.exe", log);
    }

    // The shell on the display, its standard error going to the errors file.
    std::unique_ptr<ChildProcess> StartShell(const XvfbDisplay& on,
                                             std::vector<std::string> environment = {}) {
        environment.push_back("STARTSHELL_BACKEND=sdl");
        environment.push_back("DISPLAY=" + on.Name());
        return std::make_unique<ChildProcess>(std::vector<std::string>{folder.Path() + "/startshell"},
                                              environment, errors);
    }

    void Click(const std::string& window, int x, int y) {
        display.Run("xdotool mousemove --window " + window + " " + std::to_string(x + Frame) + " " +
                    std::to_string(y + Frame) + " click 1");
    }

    // Waits until the shell's window shows its second program button (the start tick fills the buttons
    // 0.7 s after the window appears; that one turns orange-red).
    std::string WaitForButtons() {
        std::string window = display.FindWindow("Start");
        int left = 0, top = 0;
        if (window.empty() || !display.WindowPosition(window, left, top)) {
            ADD_FAILURE() << "no window titled Start: " << display.Run("xwininfo -root -tree");
            return {};
        }
        if (!PollUntil([&] { return display.Pixel(left + Frame + 4, top + Frame + 37) == 0xFF2000u; })) {
            ADD_FAILURE() << "the second program button never appeared";
            return {};
        }
        return window;
    }

    // Standard error once it holds a whole line (or the time is up).
    std::string ErrorsWhenWritten() {
        PollUntil([&] { return ReadFile(errors).find('\n') != std::string::npos; });
        return ReadFile(errors);
    }

    TempFolder folder;
    std::string log;
    std::string errors;
    XvfbDisplay display;
};

TEST_F(ShellOnXServerTest, AClickStartsTheProgramAndAClickOnXEndsTheShell) {
    auto shell = StartShell(display);
    std::string window = WaitForButtons();
    ASSERT_FALSE(window.empty());
    int left = -1, top = -1;
    ASSERT_TRUE(display.WindowPosition(window, left, top));
    EXPECT_EQ(left, 0) << "without a window manager the window stands at the top left corner";
    EXPECT_EQ(top, 0);

    Click(window, 58, 45); // smallButton1: "Second"
    ASSERT_TRUE(PollUntil([&] { return !ReadFile(log).empty(); })) << "no program started";
    EXPECT_EQ(ReadFile(log), folder.Path() + "/Tools/second.exe show=1\n");

    Click(window, 302, 15); // closeButtonSide
    EXPECT_EQ(shell->WaitForExit(), 0);
    EXPECT_EQ(ReadFile(errors), "") << "everything worked: nothing to say";
}

// With STARTSHELL_LOG=debug a person setting up a device can follow the shell: the file read, each tap's
// target, each start.
TEST_F(ShellOnXServerTest, TheDebugLogFollowsTheFileReadATapAndTheStart) {
    auto shell = StartShell(display, {"STARTSHELL_LOG=debug"});
    std::string window = WaitForButtons();
    ASSERT_FALSE(window.empty());
    Click(window, 58, 45); // smallButton1: "Second", at 61,48 on the screen
    ASSERT_TRUE(PollUntil([&] { return !ReadFile(log).empty(); })) << "no program started";
    ASSERT_TRUE(PollUntil([&] { return ReadFile(errors).find("started") != std::string::npos; }));
    std::string said = ReadFile(errors);
    for (const std::string& line : {"startshell: read " + folder.Host("Resurs.txt") + "\n",
                                    std::string("startshell: tap at 61,48 on BUTTON \"Second\"\n"),
                                    "startshell: started " + folder.Host("Tools/second.exe") + " (process "})
        EXPECT_NE(said.find(line), std::string::npos) << line << " in:\n" << said;
}

// A zoom that does not fit the display would cut the screen off: the largest that fits is taken, and said.
TEST_F(ShellOnXServerTest, TheZoomIsTheLargestThatFitsTheDisplayWhenTheOneAskedForDoesNot) {
    struct Case {
        std::string screen;
        std::string scale;
        int width; // of the window
        std::string said;
    };
    const Case cases[] = {
        {"800x600x24", "2", 320,
         "startshell: STARTSHELL_SCALE=2 does not fit the 800x600 display; using 1\n"},
        {"800x600x24", "auto", 320, ""},
        {"1024x768x24", "auto", 640, ""},
        {"1280x1024x24", "auto", 960, ""},
        {"1024x768x24", "3", 640,
         "startshell: STARTSHELL_SCALE=3 does not fit the 1024x768 display; using 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen + " STARTSHELL_SCALE=" + c.scale);
        XvfbDisplay sized(c.screen);
        ASSERT_TRUE(sized.Running());
        auto shell = StartShell(sized, {"STARTSHELL_SCALE=" + c.scale});
        std::string window = sized.FindWindow("Start");
        ASSERT_FALSE(window.empty());
        std::string size = std::to_string(c.width);
        std::string geometry;
        EXPECT_TRUE(PollUntil([&] {
            geometry = sized.Run("xdotool getwindowgeometry " + window);
            return geometry.find("Position: 0,0") != std::string::npos &&
                   geometry.find("Geometry: " + size + "x" + size) != std::string::npos;
        })) << geometry;
        EXPECT_EQ(ReadFile(errors), c.said);
    }
}

// The X server ending under the shell ends the shell at once, with status 1 for a service manager to see.
TEST_F(ShellOnXServerTest, ALostDisplayEndsTheShellWithStatusOneAndOneLine) {
    auto shell = StartShell(display);
    ASSERT_FALSE(WaitForButtons().empty());
    std::string name = display.Name();
    display.Kill();
    EXPECT_EQ(shell->WaitForExit(5000), 1) << "the shell did not end within 5 s";
    EXPECT_EQ(ReadFile(errors), "startshell: lost the display DISPLAY=" + name + "; the shell ends\n");
}

TEST_F(ShellOnXServerTest, ADisplayThatCannotBeOpenedIsNamedWithTheDriverTried) {
    int number = 6000;
    while (access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0)
        ++number;
    ChildProcess shell({folder.Path() + "/startshell"},
                       {"STARTSHELL_BACKEND=sdl", "DISPLAY=:" + std::to_string(number)}, errors);
    EXPECT_EQ(shell.WaitForExit(), 1);
    std::string said = ReadFile(errors);
    std::string start =
        "startshell: cannot open a display: DISPLAY=:" + std::to_string(number) + " with SDL's x11 driver: ";
    EXPECT_EQ(said.substr(0, start.size()), start) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(ShellOnXServerTest, AProgramThatCannotStartIsNamedWithTheReason) {
    folder.Write("Resurs.txt", "Tools\\absent.exe;Absent\r\nTools\\second.exe;Second\r\n");
    auto shell = StartShell(display);
    std::string window = WaitForButtons();
    ASSERT_FALSE(window.empty());
    Click(window, 15, 15); // smallButton0: "Absent"
    // Not beside the shell, so the name is taken as written, in the current folder.
    EXPECT_EQ(ErrorsWhenWritten(), "startshell: cannot start " + std::filesystem::current_path().string() +
                                       "/Tools/absent.exe: no such file\n");
}

TEST_F(ShellOnXServerTest, AProgramListThatCannotBeReadIsNamed) {
    struct Case {
        const char* what;
        void (*make)(const TempFolder&);
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [](const TempFolder& f) { std::filesystem::remove(f.Host("Resurs.txt")); },
         "No such file or directory"},
        {"a folder",
         [](const TempFolder& f) {
             std::filesystem::remove(f.Host("Resurs.txt"));
             f.MakeFolder("Resurs.txt");
         },
         "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(folder);
        auto shell = StartShell(display);
        ASSERT_FALSE(display.FindWindow("Start").empty());
        EXPECT_EQ(ErrorsWhenWritten(), "startshell: cannot read the program list " +
                                           folder.Host("Resurs.txt") + ": " + c.reason + "\n");
    }
}

// With no fonts at all (an empty fontconfig configuration) each face the shell asks for is named once.
TEST_F(ShellOnXServerTest, FacesThatAreNotFoundAreNamedOnceEach) {
    std::string configuration =
        folder.Write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    auto shell = StartShell(display, {"FONTCONFIG_FILE=" + configuration});
    ASSERT_FALSE(WaitForButtons().empty()) << ReadFile(errors);
    std::string said = ReadFile(errors);
    const std::string arial = "startshell: no font face for \"Arial\" (tried Liberation Sans, DejaVu Sans, "
                              "sans-serif); its text is not drawn\n";
    EXPECT_NE(said.find(arial), std::string::npos) << said;
    size_t lines = 0;
    for (size_t start = 0; start < said.size(); start = said.find('\n', start) + 1, ++lines) {
        std::string line = said.substr(start, said.find('\n', start) - start);
        EXPECT_EQ(line.rfind("startshell: no font face for ", 0), 0u) << line;
        EXPECT_EQ(said.find(line + "\n", said.find(line) + 1), std::string::npos) << "said twice: " << line;
    }
    EXPECT_GE(lines, 2u) << said;
}

} // namespace
