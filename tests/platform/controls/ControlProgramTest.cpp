// The controls program (tests/helpers/ControlsProgram) on the headless screen, driven by taps as a program
// on the device would be.
#include "platform/gdi/Icon.h"
#include "tests/helpers/ControlsProgram.h"
#include "tests/platform/controls/ControlFixture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>

namespace {

// Stands apart from ControlTest because the program under test creates its own windows, and the
// test reaches them through what Start returns.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("STARTSHELL_BACKEND", "headless", 1);
        PlatformTesting::ResetWindows();
    }
    // Also runs when an ASSERT ends the test early, so a running program does not leak into the
    // next test.
    void TearDown() override {
        ControlsProgram::Stop();
        PlatformTesting::ResetWindows();
    }
};

TEST_F(ProgramTest, ColouredButtonsAListAndAProgressBarReactToTaps) {
    using namespace ControlsProgram;
    TempFolder folder;
    std::string record = folder.Path() + "/record.txt";
    std::FILE* file = std::fopen(record.c_str(), "w");
    ASSERT_NE(file, nullptr);
    // The program writes its record through this file, so it has to stay open until the last tap
    // is done.
    const Windows& program = Start(file);
    PlatformTesting::PumpPending();
    for (int i = 0; i < 3; ++i)
        TapAt(program.buttons[i], 45, 30);
    // The first button again: a fourth press, which takes the bar to its last step.
    TapAt(program.buttons[0], 45, 30);
    int itemHeight = static_cast<int>(SendMessageW(program.list, LB_GETITEMHEIGHT, 0, 0));
    // The middle of the fifth line, index 4. The list has to hold that many lines by now, so this
    // tap comes after the buttons.
    TapAt(program.list, 30, itemHeight * 4 + itemHeight / 2);

    EXPECT_EQ(SendMessageW(program.list, LB_GETCOUNT, 0, 0), 7);
    EXPECT_EQ(SendMessageW(program.progress, PBM_GETPOS, 0, 0), BarSteps);
    EXPECT_EQ(SendMessageW(program.list, LB_GETCURSEL, 0, 0), 4);
    // Red was the last button pressed, yet the label names Green: the tap on the list came later
    // and set the text.
    EXPECT_EQ(TextOf(program.label), u"pressed Green");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PixelAt(program.buttons[i], 5, 5), ButtonColors[i]) << "button " << i;
    EXPECT_EQ(PixelAt(program.progress, 290, 10), BarColor) << "all four steps done";
    EXPECT_EQ(PlatformTesting::ScreenPixel(5, 5), WindowColor);
    EXPECT_EQ(PlatformTesting::DisplayIcon(), FindIcon(program.icon)->pixels) << "the large icon, set last";
    // Closing writes out what is still buffered; reading the record before this could miss its
    // end.
    std::fclose(file);
    // The subclass sees each release before the parent hears of the click.
    std::string tap = "down 45 30\nup 45 30\n";
    // Four taps in order, each with its press and release ahead of the click. The tap on the list
    // leaves nothing in the record.
    EXPECT_EQ(ReadFile(record), tap + "clicked Red\n" + tap + "clicked Green\n" + tap + "clicked Blue\n" +
                                    tap + "clicked Red\n");

    // Goes to the build folder instead of the temporary one, so the picture can be looked at after
    // the run.
    std::string path = std::string(STARTSHELL_BUILD_DIR) + "/controls-program.png";
    ASSERT_TRUE(PlatformTesting::WriteSnapshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

} // namespace
