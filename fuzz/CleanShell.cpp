#include "fuzz/CleanShell.h"

#include "platform/WinUser.h"
#include "runtime/Lifecycle.h"
#include "runtime/StartList.h"
#include "ui/Widget.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// The start tick comes 700 ms after the start list has fired.
constexpr DWORD PastStartTick = 800;

void ResetLayer() {
    PlatformTesting::ResetWindows();
    ClearStartList();
    FirstMainWindow = nullptr;
    CurrentDispatch = IgnoreLink;
}

} // namespace

void UseHeadlessLayer() {
    setenv("STARTSHELL_BACKEND", "headless", 1);
    setenv("STARTSHELL_CODEPAGE", "1251", 1);
    setenv("STARTSHELL_MIXER", "startshell-no-such-card", 1);
}

CleanShell::CleanShell() {
    ResetLayer();
    PlatformTesting::SetDryRun(true);
    PlatformTesting::SetModuleFileName(folder.Platform("startshell.exe"));
    setenv("STARTSHELL_POWER_SUPPLY", folder.Host("power").c_str(), 1);
    SetBattery(-1);
    // Relative names in the list file are relative to the current folder: keep them inside ours.
    previousFolder = std::filesystem::current_path().string();
    std::filesystem::current_path(folder.Path());
}

CleanShell::~CleanShell() {
    // The windows go before the elements behind them, so each control frees its own state; forgetting
    // them all at once would leak it.
    if (FirstMainWindow != nullptr && IsWindow(FirstMainWindow))
        DestroyWindow(FirstMainWindow);
    scheme.reset();
    ResetLayer();
    // The shell keeps its widgets, hooks and links for its whole life; a process that runs one shell after
    // another lets them go with each, or it grows by every network it has built.
    ReleaseKeptWidgets();
    ReleaseAllHooks();
    ReleaseAllLinks();
    PlatformTesting::ClearModuleFileName();
    PlatformTesting::SetDryRun(false);
    unsetenv("STARTSHELL_POWER_SUPPLY");
    std::error_code ignored;
    std::filesystem::current_path(previousFolder, ignored);
}

void CleanShell::WriteList(const std::string& bytes) const {
    folder.Write("Resurs.txt", bytes);
}

void CleanShell::SetBattery(int percent) const {
    std::filesystem::remove_all(folder.Host("power"));
    folder.MakeFolder("power");
    if (percent < 0)
        return;
    folder.Write("power/BAT0/type", "Battery\n");
    folder.Write("power/BAT0/present", "1\n");
    folder.Write("power/BAT0/capacity", std::to_string(percent) + "\n");
}

void CleanShell::Build(DispatchRoutine dispatch) {
    scheme = std::make_unique<Scheme>();
    CurrentDispatch = dispatch;
    FireStartList();
}

bool CleanShell::Start(DispatchRoutine dispatch) {
    Build(dispatch);
    return RunPastStartTick();
}

bool CleanShell::RunPastStartTick() {
    return RunFor(PastStartTick);
}

bool CleanShell::RunFor(DWORD milliseconds) {
    return PlatformTesting::RunUntil(PlatformTesting::Now() + milliseconds);
}

void CleanShell::TapClient(int x, int y) {
    POINT point{x, y};
    ClientToScreen(FirstMainWindow, &point);
    PlatformTesting::Tap(point.x, point.y);
}
