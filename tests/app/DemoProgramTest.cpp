// The demo device's program in a real window (Xvfb): named after its own file, in a colour of its own,
// closed by a tap.
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

struct Shown {
    uint32_t background = 0;
    long whiteInNameRow = 0; // letters of the name
    long whiteInHintRow = 0; // letters of "tap to close"
    int exitStatus = -1;
};

class DemoProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::Installed())
            GTEST_SKIP()
                << "Xvfb is not installed (Debian package xvfb): no X server to open a real window on";
        ASSERT_TRUE(display.Running()) << "Xvfb did not start";
    }

    // Starts the demo program under the file name given, looks at its window, then taps it.
    Shown Run(const std::string& name) {
        Shown shown;
        TempFolder folder;
        std::string program = folder.Path() + "/" + name + ".exe";
        std::filesystem::copy_file(STARTSHELL_BUILD_DIR "/startshell-demo-program", program);
        ChildProcess child({program}, {"STARTSHELL_BACKEND=sdl", "DISPLAY=" + display.Name()});
        std::string id = display.FindWindow(name);
        int left = 0, top = 0;
        if (id.empty() || !display.WindowPosition(id, left, top)) {
            ADD_FAILURE() << "no window titled " << name << ": " << display.Run("xwininfo -root -tree");
            return shown;
        }
        PollUntil([&] { return (shown.background = display.Pixel(left + 2, top + 2)) != 0; });
        EXPECT_EQ(display.Pixel(left + 317, top + 317), shown.background) << name;
        auto white = [&](int y) {
            std::vector<uint32_t> row = display.Region(left, top + y, 320, 1);
            return std::count(row.begin(), row.end(), 0xFFFFFFu);
        };
        shown.whiteInNameRow = white(84);
        shown.whiteInHintRow = white(208);
        display.Run("xdotool mousemove --window " + id + " 160 300 click 1");
        shown.exitStatus = child.WaitForExit();
        return shown;
    }

    XvfbDisplay display;
};

TEST_F(DemoProgramTest, ShowsItsOwnNameInAColourOfItsOwnAndATapClosesIt) {
    Shown notes = Run("Notes");
    Shown mail = Run("Mail");
    EXPECT_NE(notes.background, 0u);
    EXPECT_NE(notes.background, mail.background);
    EXPECT_GT(notes.whiteInNameRow, 10);
    EXPECT_GT(notes.whiteInHintRow, 5);
    EXPECT_EQ(notes.exitStatus, 0);
    EXPECT_EQ(mail.exitStatus, 0);
}

} // namespace
