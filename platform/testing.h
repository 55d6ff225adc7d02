// The layer's test interface: what tests and the preview need to drive the platform from outside, as a
// person at the device would. The shell itself never uses it.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <vector>

namespace PlatformTesting {

// The module file name GetModuleFileNameW reports, in the platform's "\" form (for a fixture folder).
void SetModuleFileName(const std::u16string& platformName);
void ClearModuleFileName();

// The headless backend's virtual clock, in milliseconds. Advancing it makes due timers fire the next time
// the message queue is read.
DWORD Now();
void AdvanceClock(DWORD milliseconds);

// Handles every message that is queued or due now (posted messages, input, timers due on the clock, the
// paint cycle) without waiting; returns false once WM_QUIT has been read.
bool PumpPending();

// Advances the virtual clock step by step to the given time, handling everything due on the way.
// Returns false once WM_QUIT has been read.
bool RunUntil(DWORD milliseconds);

struct WindowInfo {
    HWND handle = nullptr;
    HWND parent = nullptr;
    std::u16string className;
    std::u16string text;
    RECT screenRect{}; // the whole window, in screen coordinates
    DWORD style = 0;
    DWORD exStyle = 0;
    bool visible = false; // the window and all its ancestors are shown
};
// Every window, top-level windows and their children, in creation order.
std::vector<WindowInfo> ListWindows();

// Pointer input at screen coordinates, through the same hit-testing and capture a real pointer takes.
// button 1 is the left button (or a finger), 2 the right one.
void PressPointer(int x, int y, int button = 1);
void ReleasePointer(int x, int y, int button = 1);
void MovePointer(int x, int y);
// A press and a release at one place, each handled before the call returns.
void Tap(int x, int y);

// Keys, to the window that has the focus.
void PressKey(UINT virtualKey);
void ReleaseKey(UINT virtualKey);

// The screen as the last paint cycle left it.
COLORREF ScreenPixel(int x, int y);
SIZE ScreenSize();
bool WriteSnapshot(const std::string& pngPath);

// What the headless display was last given as the top-level window's title and icon (0xAARRGGBB).
std::u16string DisplayTitle();
std::vector<uint32_t> DisplayIcon();

// Destroys every window and timer, forgets every registered class and queued message: a fresh screen for
// the next test.
void ResetWindows();

} // namespace PlatformTesting
