// The shell itself on a real X server (Xvfb) with the SDL display: a click on a program button starts the
// program, a click on a close button ends the shell with exit status 0.
#include "tests/support/ChildProcess.h"
#include "tests/support/RecordingScript.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>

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
        WriteRecordingScript(folder, "Tools/first.exe", log);
        folder.Write("Resurs.txt", "Tools\\first.exe;First\r\nTools\\second.exe;Second\r\n");
        WriteRecordingScript(folder, "Tools/second.exe", log);
    }

    void Click(const std::string& window, int x, int y) {
        display.Run("xdotool mousemove --window " + window + " " + std::to_string(x + Frame) + " " +
                    std::to_string(y + Frame) + " click 1");
    }

    TempFolder folder;
    std::string log;
    XvfbDisplay display;
};

TEST_F(ShellOnXServerTest, AClickStartsTheProgramAndAClickOnXEndsTheShell) {
    ChildProcess shell({folder.Path() + "/startshell"},
                       {"STARTSHELL_BACKEND=sdl", "DISPLAY=" + display.Name()});
    std::string window = display.FindWindow("Start");
    ASSERT_FALSE(window.empty()) << display.Run("xwininfo -root -tree");
    int left = 0, top = 0;
    ASSERT_TRUE(display.WindowPosition(window, left, top));
    // The start tick fills the buttons 0.7 s after the window appears; the second button turns orange-red.
    ASSERT_TRUE(PollUntil([&] { return display.Pixel(left + Frame + 4, top + Frame + 37) == 0xFF2000u; }))
        << "the second program button never appeared";

    Click(window, 58, 45); // smallButton1: "Second"
    ASSERT_TRUE(PollUntil([&] { return !ReadFile(log).empty(); })) << "no program started";
    EXPECT_EQ(ReadFile(log), folder.Path() + "/Tools/second.exe show=1\n");

    Click(window, 302, 15); // closeButtonSide
    EXPECT_EQ(shell.WaitForExit(), 0);
}

} // namespace
