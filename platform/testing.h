// The layer's test interface: what tests and the preview need to drive the platform from outside, as a
// person at the device would. The shell itself never uses it.
#pragma once

#include "platform/WinTypes.h"

#include <optional>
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

// Destroys every window and timer, every brush, font and icon the program made, forgets every registered
// class and queued message: a fresh screen for the next test.
void ResetWindows();

// The dry run, for the preview: the shell's network runs without starting anything or touching the device.
// While it is on, CreateProcessW and ShellExecuteExW record what they would start and succeed with handles
// that are already signalled, waveOutSetVolume records the word instead of setting the mixer, and
// PlaySoundW does nothing.
struct PlannedStart {
    std::u16string applicationName; // as the caller gave it (the file, for ShellExecuteExW)
    std::string hostPath;           // the host file that would be started (or opened)
    std::u16string commandLine;
    int showState = -1;  // the wShowWindow given with STARTF_USESHOWWINDOW (ShellExecuteExW: nShow), else -1
    bool opened = false; // handed to the desktop's opener (ShellExecuteExW) rather than started itself
    bool wouldStart = false; // the program exists and is executable (an opened file: it exists)
};
void SetDryRun(bool on); // turning it on also forgets what an earlier dry run recorded
std::vector<PlannedStart> PlannedStarts();
void ClearPlannedStarts();
// The last word waveOutSetVolume received during the dry run; nothing before the first.
std::optional<DWORD> PlannedVolume();

// What PlaySoundW made of its recent calls (the last 64; a dry run records none), for tests.
struct SoundRequest {
    std::u16string name; // the file name as given; empty for wave data in memory and for a stop
    bool fromMemory = false;
    DWORD flags = 0;
    DWORD sampleBytes = 0; // of the decoded sound; 0 when nothing could be decoded, and for a stop
    bool audible = false;  // a sound device took it
};
std::vector<SoundRequest> SoundRequests();
void ClearSoundRequests();

} // namespace PlatformTesting
