// The launcher's visual elements built as its scheme builds them: a tap on a program button on the
// headless screen, and what the screen shows.
#include "platform/CommCtrl.h"
#include "tests/ui/ElementTest.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/ProgressBar.h"

#include <string>

namespace {

struct ProgramButton {
    int32_t left, top;
    uint32_t color;
};

// The left column of the small layout and the first of the right one.
const ProgramButton ProgramButtons[] = {
    {0, 5, 0x0000FF},   {0, 35, 0x0020FF},  {0, 65, 0x0040FF},  {0, 95, 0x0060FF},  {0, 125, 0x00A0FF},
    {0, 155, 0x00C0FF}, {0, 185, 0x00E0FF}, {0, 215, 0x00FFFF}, {120, 5, 0xFFFF00},
};

constexpr COLORREF FormColor = 0xF0CAA6;
constexpr COLORREF SpotColor = 0x40C040;
constexpr COLORREF BarColor = 0x000080;

class LauncherScreenTest : public ElementTest {
protected:
    void TearDown() override {
        buttons.clear();
        closeButton.reset();
        hotSpot.reset();
        sectionList.reset();
        batteryBar.reset();
        ElementTest::TearDown();
    }

    void BuildScreen() {
        MainForm& main = MakeForm();
        Widget* parent = main.Control;
        hotSpot = std::make_unique<Label>(parent);
        hotSpot->Font = MakeFontRecord(WString(u"MS Sans Serif"), 8, 0, 0, 1);
        // The launcher's spot has the form's colour; here it has its own, so the snapshot can tell it apart.
        Build(*hotSpot, 105, 115, 25, 10, SpotColor);
        int32_t number = 0;
        for (const ProgramButton& b : ProgramButtons) {
            auto button = std::make_unique<Button>(parent);
            button->Font = MakeFontRecord(WString(u"Courier"), 10, 1, 0, 204);
            button->Caption = WString(u"Push");
            button->Data = MakeInt(number++);
            button->OnMouseDown = log.Entry("down");
            button->OnMouseUp = log.Entry("up");
            button->OnClick = log.Entry("click");
            Build(*button, b.left, b.top, 116, 20, b.color, 0);
            buttons.push_back(std::move(button));
        }
        closeButton = std::make_unique<Button>(parent);
        closeButton->Font = MakeFontRecord(WString(u"MS Sans Serif"), 12, 1, 0, 1);
        closeButton->Caption = WString(u"X");
        Build(*closeButton, 292, 5, 20, 20, 0xC0DCC0);
        batteryBar = std::make_unique<ProgressBar>(parent);
        batteryBar->Border = 1;
        batteryBar->Max = 100;
        batteryBar->Smooth = 1;
        Build(*batteryBar, 240, 42, 70, 7, BarColor);
        sectionList = std::make_unique<ListBox>(parent);
        sectionList->Font = MakeFontRecord(WString(u"Arial"), 8, 0, 0, 204);
        Build(*sectionList, 275, 250, 25, 35, 0xFF000005);
    }

    // A point inside an element's window, clear of its centred caption.
    static POINT Face(ControlElement& element) {
        auto info = Info(element.Control->Handle);
        EXPECT_TRUE(info);
        if (!info)
            return POINT{0, 0};
        return POINT{info->screenRect.left + 6, (info->screenRect.top + info->screenRect.bottom) / 2};
    }
    static COLORREF PixelOf(ControlElement& element) {
        POINT p = Face(element);
        return PlatformTesting::ScreenPixel(p.x, p.y);
    }

    EventLog log;
    std::vector<std::unique_ptr<Button>> buttons;
    std::unique_ptr<Button> closeButton;
    std::unique_ptr<Label> hotSpot;
    std::unique_ptr<ListBox> sectionList;
    std::unique_ptr<ProgressBar> batteryBar;
};

} // namespace

TEST_F(LauncherScreenTest, APressedProgramButtonRaisesDownUpAndClickWithItsNumber) {
    BuildScreen();
    DeliveryOn on;
    FireStartList();
    for (auto& button : buttons) {
        Value show = MakeInt(1);
        ControlElement::SetVisible(button.get(), &show, 1);
    }
    Value level = MakeInt(60);
    ProgressBar::SetPosition(batteryBar.get(), &level, 0);
    PlatformTesting::PumpPending();

    POINT p = Centre(buttons[3]->Control->Handle);
    PlatformTesting::PressPointer(p.x, p.y);
    PlatformTesting::ReleasePointer(p.x, p.y);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"down:Integer 1", "up:Integer 1", "click:Integer 3"}));

    PlatformTesting::PumpPending();
    ASSERT_TRUE(PlatformTesting::WriteSnapshot(STARTSHELL_BUILD_DIR "/launcher-screen.png"));
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(PixelOf(*buttons[i]), ProgramButtons[i].color) << "button " << i;
    EXPECT_EQ(PixelOf(*closeButton), static_cast<COLORREF>(0xC0DCC0));
    EXPECT_EQ(PixelOf(*sectionList), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(PixelOf(*hotSpot), SpotColor);
    // At 60 of 100 the bar is filled over a little more than its left half, in the system's highlight
    // colour (the progress control asks its parent for no brush, so the element's Color is not used);
    // the rest shows BarBackColor 0.
    auto bar = Info(batteryBar->Control->Handle);
    ASSERT_TRUE(bar);
    int barWidth = bar->screenRect.right - bar->screenRect.left;
    int barMiddle = (bar->screenRect.top + bar->screenRect.bottom) / 2;
    EXPECT_EQ(PlatformTesting::ScreenPixel(bar->screenRect.left + barWidth / 4, barMiddle),
              GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(PlatformTesting::ScreenPixel(bar->screenRect.left + barWidth * 9 / 10, barMiddle),
              RGB(0, 0, 0));
    EXPECT_EQ(PlatformTesting::ScreenPixel(200, 290), FormColor) << "the form's background";
}

TEST_F(LauncherScreenTest, BeforeTheStartTheProgramButtonsAreHiddenAndTheCloseButtonShows) {
    BuildScreen();
    for (auto& button : buttons)
        EXPECT_FALSE(Shown(button->Control));
    EXPECT_TRUE(Shown(closeButton->Control));
    EXPECT_TRUE(Shown(sectionList->Control));
    EXPECT_TRUE(Shown(batteryBar->Control));
    EXPECT_EQ(Info(closeButton->Control->Handle)->text, u"X");
    EXPECT_EQ(SendMessageW(batteryBar->Control->Handle, PBM_GETPOS, 0, 0), 0);
}
