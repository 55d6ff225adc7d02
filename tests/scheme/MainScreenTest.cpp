// What the main screen shows outside the program captions: each program button in its own colour, and the
// battery bars, filled at the start tick and every ten seconds after the network was built.
#include "tests/scheme/ShellTest.h"

#include "platform/CommCtrl.h"

#include <utility>

namespace {

// A point of a button's face clear of its centred caption.
COLORREF FaceColour(const RECT& rect) {
    return PlatformTesting::ScreenPixel(rect.left + 6, (rect.top + rect.bottom) / 2);
}

class MainScreenTest : public ShellTest {
protected:
    // The width and height of the section list's client area; of the two list boxes at the bottom of the
    // screen it is the right one.
    static std::pair<LONG, LONG> SectionListClient() {
        HWND sectionList = nullptr;
        LONG left = 0;
        for (const auto& info : PlatformTesting::ListWindows())
            if (info.className == u"LISTBOX" && (sectionList == nullptr || info.screenRect.left > left)) {
                sectionList = info.handle;
                left = info.screenRect.left;
            }
        RECT client{};
        GetClientRect(sectionList, &client);
        return {client.right, client.bottom};
    }
    static std::vector<HWND> Bars() {
        std::vector<HWND> bars;
        for (const auto& info : PlatformTesting::ListWindows()) {
            if (info.className == u"msctls_progress32")
                bars.push_back(info.handle);
        }
        return bars;
    }

    // Each bar's position, and whether it is filled at 10 % and at 90 % of its width.
    static std::vector<std::string> BarStates() {
        std::vector<std::string> states;
        for (HWND bar : Bars()) {
            RECT client{};
            GetClientRect(bar, &client);
            POINT origin{0, 0};
            ClientToScreen(bar, &origin);
            int y = origin.y + client.bottom / 2;
            auto filled = [&](int percent) {
                // The empty part of the bar is its background colour, black.
                return PlatformTesting::ScreenPixel(origin.x + client.right * percent / 100, y) != 0 ? "#"
                                                                                                     : ".";
            };
            states.push_back(std::to_string(SendMessageW(bar, PBM_GETPOS, 0, 0)) + " " + filled(10) +
                             filled(90));
        }
        return states;
    }
};

struct GridColours {
    const char* settings;
    RECT (*place)(int number);
    std::vector<COLORREF> colours; // from the first button to the last, red through yellow to blue
};

void PrintTo(const GridColours& grid, std::ostream* out) {
    *out << grid.settings;
}

class GridColourTest : public MainScreenTest, public ::testing::WithParamInterface<GridColours> {};

TEST_P(GridColourTest, EveryProgramButtonHasItsOwnColour) {
    const auto& colours = GetParam().colours;
    WriteList(Lines({{GetParam().settings}, Entries(1, static_cast<int>(colours.size()))}));
    Start();
    ASSERT_EQ(ProgramGrid().size(), colours.size());
    for (size_t n = 0; n < colours.size(); ++n)
        EXPECT_EQ(FaceColour(GetParam().place(static_cast<int>(n))), colours[n]) << "button " << n;
}

INSTANTIATE_TEST_SUITE_P(Grids, GridColourTest,
                         ::testing::Values(GridColours{"#0",
                                                       &SmallButtonRect,
                                                       {0x0000FF, 0x0020FF, 0x0040FF, 0x0060FF, 0x00A0FF,
                                                        0x00C0FF, 0x00E0FF, 0x00FFFF, 0xFFFF00, 0xFFE000,
                                                        0xFFC000, 0xFFA000, 0xFF6000, 0xFF4000, 0xFF2000,
                                                        0xFF0000}},
                                           GridColours{"#1",
                                                       &LargeButtonRect,
                                                       {0x0000FF, 0x0055FF, 0x00ABFF, 0x00FFFF, 0xFFFF00,
                                                        0xFFAC00, 0xFF5500, 0xFF0000}}));

struct BatteryCase {
    const char* name;
    std::optional<int> percent;
    const char* shown; // position, then filled (#) or empty (.) at 10 % and 90 % of the bar
};

void PrintTo(const BatteryCase& battery, std::ostream* out) {
    *out << battery.name;
}

class BatteryTest : public MainScreenTest, public ::testing::WithParamInterface<BatteryCase> {};

TEST_P(BatteryTest, BarsShowTheChargeFromTheStartTick) {
    SetBattery(GetParam().percent);
    Start();
    EXPECT_EQ(BarStates(), (std::vector<std::string>{GetParam().shown, GetParam().shown}));
}

INSTANTIATE_TEST_SUITE_P(Charges, BatteryTest,
                         ::testing::Values(BatteryCase{"Empty", 0, "0 .."},
                                           BatteryCase{"Partly", 42, "42 #."},
                                           BatteryCase{"Full", 100, "100 ##"},
                                           BatteryCase{"UnknownFillsTheBar", std::nullopt, "100 ##"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(MainScreenTest, BarsAreRefreshedEveryTenSecondsFromTheBuild) {
    SetBattery(42);
    Start(); // built, and 800 ms on
    SetBattery(77);
    ASSERT_TRUE(RunFor(9100));
    EXPECT_EQ(BarStates(), (std::vector<std::string>{"42 #.", "42 #."}));
    ASSERT_TRUE(RunFor(200));
    EXPECT_EQ(BarStates(), (std::vector<std::string>{"77 #.", "77 #."}));
    SetBattery(5);
    ASSERT_TRUE(RunFor(10000));
    EXPECT_EQ(BarStates(), (std::vector<std::string>{"5 ..", "5 .."}));
}

// The section list is 25 x 35; the scroll bar that ten entries need takes 17 of its width.
TEST_F(MainScreenTest, TenEntriesLeaveTheSectionListAClientAreaEightWide) {
    WriteList(Entries(1, 10));
    Start();
    EXPECT_EQ(SectionListClient(), (std::pair<LONG, LONG>{8, 35}));
}

TEST_F(MainScreenTest, AnEntryThatFitsLeavesTheSectionListItsWholeWidth) {
    WriteList(Entries(1, 1));
    Start();
    EXPECT_EQ(SectionListClient(), (std::pair<LONG, LONG>{25, 35}));
}

} // namespace
