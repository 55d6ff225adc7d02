#include "tests/scheme/ShellTest.h"

#include "platform/HostPath.h"
#include "runtime/Delivery.h"
#include "runtime/Lifecycle.h"
#include "runtime/StartList.h"
#include "text/WString.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

namespace {

// The start tick comes 700 ms after the start list has fired.
constexpr DWORD PastStartTick = 800;

HWND MainWindow() {
    for (const auto& info : PlatformTesting::ListWindows()) {
        if (info.parent == nullptr && info.className == u"zuWindow")
            return info.handle;
    }
    return nullptr;
}

RECT GridRect(int left, int top, int width, int height) {
    POINT origin{0, 0};
    ClientToScreen(MainWindow(), &origin);
    return RECT{origin.x + left, origin.y + top, origin.x + left + width, origin.y + top + height};
}

} // namespace

RECT SmallButtonRect(int number) {
    return GridRect(number < 8 ? 0 : 120, 5 + 30 * (number % 8), 116, 20);
}

RECT LargeButtonRect(int number) {
    return GridRect(number < 4 ? 0 : 120, 5 + 60 * (number % 4), 116, 50);
}

void ShellTest::SetUp() {
    PlatformTesting::ResetWindows();
    ClearStartList();
    FirstMainWindow = nullptr;
    CurrentDispatch = IgnoreLink;
    PlatformTesting::SetModuleFileName(folder.Platform("startshell.exe"));
    launchLog = folder.Host("launches.log");
}

void ShellTest::TearDown() {
    scheme.reset();
    CurrentDispatch = IgnoreLink;
    ClearStartList();
    FirstMainWindow = nullptr;
    PlatformTesting::ClearModuleFileName();
    PlatformTesting::ResetWindows();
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
    std::u16string name = folder.Platform(relative);
    return std::string(name.begin(), name.end()); // the fixture folder's path is ASCII
}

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

std::vector<std::u16string> ShellTest::VisibleCaptions() {
    std::vector<std::u16string> captions;
    for (const auto& button : VisibleButtons())
        captions.push_back(button.text);
    return captions;
}

std::optional<PlatformTesting::WindowInfo> ShellTest::WindowAt(int x, int y) {
    std::optional<PlatformTesting::WindowInfo> found;
    for (const auto& info : PlatformTesting::ListWindows()) {
        const RECT& r = info.screenRect;
        if (info.visible && info.parent != nullptr && x >= r.left && x < r.right && y >= r.top &&
            y < r.bottom)
            found = info;
    }
    return found;
}

void ShellTest::TapButton(const std::u16string& caption) {
    for (const auto& button : VisibleButtons()) {
        if (button.text == caption) {
            TapRect(button.rect);
            return;
        }
    }
    ADD_FAILURE() << "no visible button captioned '" << std::string(caption.begin(), caption.end()) << "'";
}

void ShellTest::TapRect(const RECT& rect) {
    PlatformTesting::Tap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

std::vector<std::string> ShellTest::Launches(size_t expected) const {
    // Started programs run on their own; give them a bounded while to write their line.
    std::vector<std::string> lines;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        lines.clear();
        std::istringstream log(folder.Read("launches.log"));
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        if (lines.size() >= expected)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string ShellTest::Started(const std::string& relative) const {
    return folder.Host(relative) + " show=1";
}
