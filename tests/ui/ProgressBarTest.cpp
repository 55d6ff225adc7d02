/*
 * Checks how a progress bar's properties become window styles and how a position becomes a filled
 * area. Vertical, Smooth and Max are set before the control is created, since creation is when
 * they take effect. Positions then go in as Values and are read back both from the control and
 * from the screen.
 */
#include "ui/ProgressBar.h"
#include "platform/CommCtrl.h"
#include "tests/ui/ElementTest.h"

using ProgressBarTest = ElementTest;

TEST_F(ProgressBarTest, VerticalAndSmoothChooseTheStyle) {
    MainForm& main = MakeForm();
    struct Case {
        uint8_t vertical;
        uint8_t smooth;
        DWORD style;
    };
    // Vertical counts only when it is exactly 1, so 2 gives a horizontal bar, while for Smooth
    // another non-zero number such as 3 works as well as 1.
    const Case cases[] = {
        {1, 1, PBS_VERTICAL | PBS_SMOOTH},
        {2, 1, PBS_SMOOTH},
        {0, 0, 0},
        {1, 0, PBS_VERTICAL},
        {0, 3, PBS_SMOOTH},
    };
    std::vector<std::unique_ptr<ProgressBar>> bars;
    for (const Case& c : cases) {
        bars.push_back(std::make_unique<ProgressBar>(main.Control));
        ProgressBar& bar = *bars.back();
        bar.Vertical = c.vertical;
        bar.Smooth = c.smooth;
        bar.Max = 100;
        Build(bar, 10, 10, 70, 7, 0x000080);
        auto info = Info(bar.Control->Handle);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->className, u"msctls_progress32");
        // The mask drops the bits common to child windows, such as WS_VISIBLE, and leaves the two
        // in question.
        EXPECT_EQ(info->style & (PBS_VERTICAL | PBS_SMOOTH), c.style)
            << "Vertical " << int(c.vertical) << " Smooth " << int(c.smooth);
    }
}

TEST_F(ProgressBarTest, SetPositionIsKeptInsideTheRangeAndFillsTheBar) {
    MainForm& main = MakeForm();
    // A local bar is destroyed at the end of the test, before the fixture takes down the form it
    // sits on.
    ProgressBar bar(main.Control);
    bar.Border = 1;
    bar.Max = 100;
    bar.Smooth = 1;
    Build(bar, 20, 20, 100, 10, 0x000080);
    auto info = Info(bar.Control->Handle);
    ASSERT_TRUE(info);
    int y = (info->screenRect.top + info->screenRect.bottom) / 2;
    int quarter = info->screenRect.left + (info->screenRect.right - info->screenRect.left) / 4;
    int threeQuarters = info->screenRect.left + (info->screenRect.right - info->screenRect.left) * 3 / 4;
    struct Case {
        Value position;
        LRESULT kept;
        bool full;
    };
    // 150 is cut to the maximum of 100, and the text "-5" is read as a number and raised to 0.
    Case cases[] = {
        {MakeInt(50), 50, false}, {MakeInt(150), 100, true}, {MakeText(WString(u"-5")), 0, false}};
    for (Case& c : cases) {
        ProgressBar::SetPosition(&bar, &c.position, 0);
        EXPECT_EQ(SendMessageW(bar.Control->Handle, PBM_GETPOS, 0, 0), c.kept);
        PlatformTesting::PumpPending();
        // At 0 both sample points are empty and share a colour, which the comparison below would
        // take for a full bar.
        if (c.kept == 0)
            continue;
        // At 50 the fill ends between the two points, so their colours differ; at 100 it covers
        // both.
        bool sameColour =
            PlatformTesting::ScreenPixel(quarter, y) == PlatformTesting::ScreenPixel(threeQuarters, y);
        EXPECT_EQ(sameColour, c.full) << "position " << c.kept;
        if (!c.full) {
            EXPECT_EQ(PlatformTesting::ScreenPixel(threeQuarters, y), RGB(0, 0, 0))
                << "the empty part shows BarBackColor, which was never set";
        }
    }
}
