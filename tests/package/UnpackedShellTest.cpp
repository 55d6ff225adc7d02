// The unpacked package's shell on a real X server without a window manager, on the unpacked demo device
// folder through STARTSHELL_DEVICE_FOLDER, and the unpacked preview on the same folder.
#include "tests/support/CapturedRun.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbDisplay.h"

#include <gtest/gtest.h>

namespace {

const std::string Root = STARTSHELL_PACKAGE_ROOT;
const std::string Demo = Root + "/usr/share/startshell/demo";

// The main window has a three-pixel frame, so a control at (x, y) in it is at (x + 3, y + 3) on the screen.
constexpr int Frame = 3;

class UnpackedShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::Installed())
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): no X server to run the shell on";
        ASSERT_TRUE(display.Running()) << "Xvfb did not start";
    }

    void Click(const std::string& window, int x, int y) {
        display.Run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                    std::to_string(y) + " click 1");
    }

    bool Gone(const std::string& title) {
        return PollUntil([&] { return display.Run("xdotool search --name '^" + title + "$'").empty(); });
    }

    XvfbDisplay display;
};

TEST_F(UnpackedShellTest, ReadsTheDeviceFoldersListStartsItsProgramsAndEndsWithZero) {
    // The shell is started in the device folder, as the units start it: folder lines are relative to it.
    ChildProcess shell(
        {"/bin/sh", "-c", "cd '" + Demo + "' && exec '" + Root + "/usr/bin/startshell'"},
        {"STARTSHELL_BACKEND=sdl", "DISPLAY=" + display.Name(), "STARTSHELL_DEVICE_FOLDER=" + Demo});
    std::string window = display.FindWindow("Start");
    ASSERT_FALSE(window.empty()) << display.Run("xwininfo -root -tree");
    int left = -1, top = -1;
    ASSERT_TRUE(display.WindowPosition(window, left, top));
    EXPECT_EQ(left, 0) << "without a window manager the window stands at the top left corner";
    EXPECT_EQ(top, 0);

    // The demo starts its welcome program at start-up; a tap closes it, as it says.
    std::string welcome = display.FindWindow("Welcome");
    ASSERT_FALSE(welcome.empty()) << "the autostart line of the device folder's Resurs.txt started nothing";
    Click(welcome, 100, 100);
    ASSERT_TRUE(Gone("Welcome")) << "a tap did not close the welcome program";

    // The list was read from the device folder: its second program button is orange-red.
    ASSERT_TRUE(PollUntil([&] { return display.Pixel(left + Frame + 4, top + Frame + 37) == 0xFF2000u; }))
        << "the second program button never appeared";
    Click(window, Frame + 58, Frame + 45); // smallButton1: "Calculator"
    std::string started = display.FindWindow("Calculator");
    ASSERT_FALSE(started.empty()) << "a click on the second button started no program\n"
                                  << display.Run("xwininfo -root -tree");
    Click(started, 100, 100);
    ASSERT_TRUE(Gone("Calculator"));

    Click(window, Frame + 302, Frame + 15); // closeButtonSide
    EXPECT_EQ(shell.WaitForExit(), 0);
}

TEST(UnpackedPreview, ShowsTheUnpackedDemoWithoutAWarning) {
    TempFolder out;
    CapturedRun run =
        RunCaptured({Root + "/usr/bin/startshell-preview", Demo, "--strict", "--out", out.Path()},
                    {"STARTSHELL_BACKEND=headless"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Warnings: none"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Calculator"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

} // namespace
