/*
 * Drives the shell through the platform layer's test hooks and reads back what it shows and
 * starts. SetUp puts process-wide state (windows, start list, link dispatch, module name,
 * environment) into a known condition; a test then writes its list and programs, and Start builds
 * the network and runs the virtual clock. Buttons are recognised by their screen rectangles,
 * computed from the main window's client origin, so the positions here must agree with the shell's
 * layout. Started programs report through a log file that Launches polls in real time.
 */
#include "tests/scheme/ShellTest.h"

#include "platform/crt/Utf8.h"
#include "platform/gdi/Rect.h"
#include "platform/kernel/HostPath.h"
#include "runtime/Delivery.h"
#include "runtime/Lifecycle.h"
#include "runtime/StartList.h"
#include "text/WString.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace {

// The start tick comes 700 ms after the start list has fired.
constexpr DWORD PastStartTick = 800;

// Takes the first parentless window of the shell's class, or null when there is none.
HWND MainWindow() {
    for (const auto& info : PlatformTesting::ListWindows()) {
        if (info.parent == nullptr && info.className == u"zuWindow")
            return info.handle;
    }
    return nullptr;
}

// Turns a rectangle in the main window's client coordinates into screen coordinates. The origin is
// asked for on each call, so the main window must exist by then. With the origin at (0, 0), (105,
// 115, 25, 10) becomes 105, 115, 130, 125.
RECT GridRect(int left, int top, int width, int height) {
    POINT origin{0, 0};
    ClientToScreen(MainWindow(), &origin);
    return RECT{origin.x + left, origin.y + top, origin.x + left + width, origin.y + top + height};
}

// A button's rectangle in client coordinates. Position alone does not identify it:
// settingsButtonSmall and settingsButtonLarge share 240, 65 and differ only in height, so all four
// edges are compared.
struct Place {
    const char* name;
    int left, top, width, height;
};

// Where the buttons outside the program grids stand.
const Place OtherPlaces[] = {
    {"settingsButtonSmall", 240, 65, 73, 20},      {"settingsButtonLarge", 240, 65, 73, 50},
    {"keyboardButtonSmallSide", 240, 95, 73, 20},  {"keyboardButtonSmallBottom", 28, 245, 88, 20},
    {"keyboardButtonLargeSide", 240, 125, 73, 50}, {"keyboardButtonLargeBottom", 28, 245, 88, 50},
    {"resetButtonSmallSide", 240, 125, 73, 20},    {"resetButtonSmallBottom", 120, 245, 88, 20},
    {"resetButtonLargeSide", 240, 185, 73, 50},    {"resetButtonLargeBottom", 120, 245, 88, 50},
    {"closeButtonSide", 292, 5, 20, 20},           {"closeButtonBottom", 213, 245, 20, 20},
};

} // namespace

std::vector<std::string> Entries(int first, int last) {
    std::vector<std::string> lines;
    for (int n = first; n <= last; ++n)
        lines.push_back("\\P\\e" + std::to_string(n) + ".exe");
    return lines;
}

std::vector<std::string> Lines(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (const auto& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// Button numbers count from the page's first entry. Page("small", 17, 18, "2/2") gives "small 0:
// e17", "small 1: e18" and "small 15: 2/2"; the large grid's last button is number 7.
std::vector<std::string> Page(const char* grid, int first, int last, const char* indicator) {
    std::vector<std::string> shown;
    for (int n = first; n <= last; ++n)
        shown.push_back(std::string(grid) + " " + std::to_string(n - first) + ": e" + std::to_string(n));
    if (indicator != nullptr)
        shown.push_back(std::string(grid) + (std::string(grid) == "small" ? " 15: " : " 7: ") + indicator);
    return shown;
}

// With the client origin at (0, 0) the tap lands on (117, 120). The left column ends at x = 116
// and the right one starts at 120, and in both grids y = 120 falls between two rows, so no program
// button is hit.
void TapLayoutSpot() {
    RECT spot = GridRect(105, 115, 25, 10);
    PlatformTesting::Tap((spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2);
}

// Two columns of eight, filled downwards: number 9 is the second of the right column, at left 120
// and top 35.
RECT SmallButtonRect(int number) {
    return GridRect(number < 8 ? 0 : 120, 5 + 30 * (number % 8), 116, 20);
}

// Two columns of four, filled downwards: number 5 stands at left 120 and top 65.
RECT LargeButtonRect(int number) {
    return GridRect(number < 4 ? 0 : 120, 5 + 60 * (number % 4), 116, 50);
}

void ShellTest::SetUp() {
    PlatformTesting::ResetWindows();
    ClearStartList();
    FirstMainWindow = nullptr;
    // Delivery stays off while a network is being built; Start switches it on.
    CurrentDispatch = IgnoreLink;
    PlatformTesting::SetModuleFileName(::PlatformPath(Host("startshell.exe")));
    launchLog = Host("launches.log");
    // The shell's volume and battery come from the fixture, never from the machine's sound card or battery.
    setenv("STARTSHELL_MIXER", "startshell-no-such-card", 1);
    setenv("STARTSHELL_POWER_SUPPLY", Host("power").c_str(), 1);
    SetBattery(std::nullopt);
}

// The network is destroyed first, while the windows and the start list it was built with still
// stand. The rest undoes SetUp, so that nothing process-wide reaches the next test.
void ShellTest::TearDown() {
    scheme.reset();
    CurrentDispatch = IgnoreLink;
    ClearStartList();
    FirstMainWindow = nullptr;
    PlatformTesting::ClearModuleFileName();
    PlatformTesting::ResetWindows();
    unsetenv("STARTSHELL_MIXER");
    unsetenv("STARTSHELL_POWER_SUPPLY");
}

void ShellTest::WriteList(const std::vector<std::string>& lines) const {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    folder.Write("Resurs.txt", text);
}

void ShellTest::AddProgram(const std::string& relative) const {
    WriteRecordingScript(folder, relative, launchLog);
}

std::string ShellTest::PlatformName(const std::string& relative) const {
    std::u16string name = ::PlatformPath(Host(relative));
    return std::string(name.begin(), name.end()); // the fixture folder's path is ASCII
}

// The order matters: the network is built with delivery off, then delivery goes on, and only then
// does the start list fire, since its links would do nothing before. The run of 800 ms passes the
// start tick at 700 ms. A failed assertion leaves only this function, not the calling test.
void ShellTest::Start() {
    scheme = std::make_unique<Scheme>();
    CurrentDispatch = FireLink;
    FireStartList();
    ASSERT_TRUE(RunFor(PastStartTick));
}

bool ShellTest::RunFor(DWORD milliseconds) {
    return PlatformTesting::RunUntil(PlatformTesting::Now() + milliseconds);
}

std::vector<ShellTest::Shown> ShellTest::VisibleButtons() {
    std::vector<Shown> shown;
    for (const auto& info : PlatformTesting::ListWindows()) {
        if (info.visible && info.className == u"BUTTON")
            shown.push_back({info.text, info.screenRect});
    }
    return shown;
}

// Small and large buttons can share a top left corner but differ in height (20 and 50), so a
// rectangle fits one grid at most. The large grid has only numbers 0 to 7.
std::optional<std::string> ShellTest::GridLabel(const Shown& button) {
    for (int n = 0; n < 16; ++n) {
        if (SameRect(button.rect, SmallButtonRect(n)))
            return "small " + std::to_string(n) + ": " + ToUtf8(button.text);
        if (n < 8 && SameRect(button.rect, LargeButtonRect(n)))
            return "large " + std::to_string(n) + ": " + ToUtf8(button.text);
    }
    return std::nullopt;
}

std::vector<std::string> ShellTest::ProgramGrid() {
    std::vector<std::string> grid;
    for (const auto& button : VisibleButtons()) {
        if (auto label = GridLabel(button))
            grid.push_back(*label);
    }
    return grid;
}

// The label has to match in grid, number and caption; a button outside the grids has no label and
// so equals none. A miss is recorded as a failure, but the test goes on.
void ShellTest::TapProgram(const std::string& label) {
    for (const auto& button : VisibleButtons()) {
        if (GridLabel(button) == label) {
            TapRect(button.rect);
            return;
        }
    }
    ADD_FAILURE() << "no visible program button '" << label << "'";
}

std::vector<std::string> ShellTest::OtherButtons() {
    std::vector<std::string> others;
    for (const auto& button : VisibleButtons()) {
        for (const Place& place : OtherPlaces) {
            if (SameRect(button.rect, GridRect(place.left, place.top, place.width, place.height)))
                others.push_back(std::string(place.name) + ": " + ToUtf8(button.text));
        }
    }
    return others;
}

void ShellTest::SetBattery(std::optional<int> percent) const {
    // The whole tree is removed first, so a battery from an earlier call cannot remain; without a
    // percentage an empty folder is left.
    std::filesystem::remove_all(Host("power"));
    folder.MakeFolder("power");
    if (!percent)
        return;
    folder.Write("power/BAT0/type", "Battery\n");
    folder.Write("power/BAT0/present", "1\n");
    folder.Write("power/BAT0/capacity", std::to_string(*percent) + "\n");
}

HWND OtherButton(const std::string& label) {
    for (const auto& info : PlatformTesting::ListWindows()) {
        for (const Place& place : OtherPlaces) {
            RECT rect = GridRect(place.left, place.top, place.width, place.height);
            if (info.visible && info.className == u"BUTTON" && SameRect(info.screenRect, rect) &&
                std::string(place.name) + ": " + ToUtf8(info.text) == label)
                return info.handle;
        }
    }
    return nullptr;
}

// Finds the button by place and caption, so a label with an outdated caption fails here. The
// assertion returns before a null handle could be used.
void ShellTest::TapOther(const std::string& label) {
    HWND button = OtherButton(label);
    ASSERT_NE(button, nullptr) << "no visible button '" << label << "'";
    RECT rect{};
    GetWindowRect(button, &rect);
    TapRect(rect);
}

void ShellTest::TapRect(const RECT& rect) {
    PlatformTesting::Tap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

std::vector<std::string> ShellTest::Launches(size_t expected) const {
    // Started programs run on their own; give them a bounded while to write their line.
    std::vector<std::string> lines;
    // At most 1000 rounds of 10 ms, about ten seconds. The log is read afresh each round, and when
    // time runs out the lines found so far are returned, so the caller's comparison shows what is
    // missing.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        lines.clear();
        std::istringstream log(ReadFile(launchLog));
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        if (lines.size() >= expected)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Must match the line written by the script that AddProgram installs, as tests compare the two as
// text.
std::string ShellTest::Started(const std::string& relative) const {
    return Host(relative) + " show=1";
}
