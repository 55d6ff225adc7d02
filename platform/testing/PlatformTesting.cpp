// The test interface: driving the layer from outside, as a person at the device would.
#include "platform/testing.h"

#include "platform/WinUser.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/Screen.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Timer.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowTree.h"

#include <algorithm>

namespace {

// A message that posts itself again and again would keep PumpPending busy for ever.
constexpr int PumpLimit = 100000;

// Takes input the way the backend delivers it and handles the message at once.
void Deliver(const InputEvent& event) {
    MSG msg;
    // False means the event is for no window, but InputToMessage may still have updated button or
    // modifier state or sent messages.
    if (!InputToMessage(event, msg))
        return;
    DispatchMessageW(&msg);
    // No message loop runs here, so the character that TranslateMessage would post is built by
    // hand and handled before Deliver returns. The A key without shift gives 'a'.
    WCHAR typed = msg.message == WM_KEYDOWN ? CharFromKey(static_cast<UINT>(msg.wParam)) : 0;
    // The WM_KEYDOWN handler may have destroyed the window, so it is looked up again before the
    // character goes to it.
    if (typed != 0 && IsWindow(msg.hwnd)) {
        MSG character{msg.hwnd, WM_CHAR, typed, msg.lParam, msg.time, msg.pt};
        DispatchMessageW(&character);
    }
}

InputEvent Pointer(InputEvent::Kind kind, int x, int y, int button) {
    InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = button;
    return event;
}

InputEvent Key(InputEvent::Kind kind, UINT key) {
    InputEvent event;
    event.kind = kind;
    event.key = key;
    return event;
}

} // namespace

namespace PlatformTesting {

DWORD Now() {
    return CurrentBackend().Now();
}

void AdvanceClock(DWORD milliseconds) {
    std::vector<InputEvent> events;
    // Input that arrives while the clock moves is only queued; a later PumpPending handles it.
    CurrentBackend().WaitForInput(milliseconds, events);
    for (const InputEvent& event : events) {
        MSG msg;
        if (InputToMessage(event, msg))
            PostToQueue(msg);
    }
}

bool PumpPending() {
    MSG msg;
    // When the limit is reached the function still returns true, just as for an empty queue.
    for (int i = 0; i < PumpLimit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        // PM_REMOVE has already taken the quit request, so a later call starts afresh and does not
        // report it again.
        if (msg.message == WM_QUIT)
            return false;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

bool RunUntil(DWORD milliseconds) {
    for (;;) {
        if (!PumpPending())
            return false;
        DWORD now = Now();
        // The argument is a point on the Now() clock, not a duration. The signed difference holds
        // across the wrap of the counter: with target 5 and now 0xFFFFFFFB it is 10, so the target
        // is still ahead.
        if (static_cast<int32_t>(milliseconds - now) <= 0)
            return true;
        // Stops at each timer on the way so that it is handled at its own time. With now 100,
        // target 250 and a timer due in 40, the step is 40 and the next pass pumps at 140.
        DWORD step = std::min(TimeToNextTimer(now, nullptr), milliseconds - now);
        // At least one millisecond, or a timer that stays due would hold the loop at the same time
        // for ever.
        AdvanceClock(std::max<DWORD>(step, 1));
    }
}

std::vector<WindowInfo> ListWindows() {
    std::vector<WindowInfo> list;
    for (HWND handle : WindowsInCreationOrder()) {
        const Window* window = FindWindow(handle);
        list.push_back(WindowInfo{handle, window->parent, window->windowClass->registeredName, window->text,
                                  WindowScreenRect(*window), window->style, window->exStyle,
                                  IsShownOnScreen(*window)});
    }
    return list;
}

void PressPointer(int x, int y, int button) {
    Deliver(Pointer(InputEvent::Kind::PointerDown, x, y, button));
}

void ReleasePointer(int x, int y, int button) {
    Deliver(Pointer(InputEvent::Kind::PointerUp, x, y, button));
}

void MovePointer(int x, int y) {
    Deliver(Pointer(InputEvent::Kind::PointerMove, x, y, 0));
}

void Tap(int x, int y) {
    // The press is handled completely before the release is aimed. Unless a window took the
    // capture, the release goes to whatever lies under the point by then.
    PressPointer(x, y);
    ReleasePointer(x, y);
}

void PressKey(UINT virtualKey) {
    Deliver(Key(InputEvent::Kind::KeyDown, virtualKey));
}

void ReleaseKey(UINT virtualKey) {
    Deliver(Key(InputEvent::Kind::KeyUp, virtualKey));
}

COLORREF ScreenPixel(int x, int y) {
    return TheScreen().Pixel(x, y);
}

SIZE ScreenSize() {
    return SIZE{TheScreen().width, TheScreen().height};
}

bool WriteSnapshot(const std::string& pngPath) {
    const Screen& screen = TheScreen();
    return WritePng(pngPath, screen.pixels, screen.width, screen.height);
}

std::u16string DisplayTitle() {
    // Only the headless backend keeps a title to read back; with another backend the result is
    // empty.
    auto* headless = dynamic_cast<HeadlessBackend*>(&CurrentBackend());
    return headless != nullptr ? headless->Title() : std::u16string();
}

std::vector<uint32_t> DisplayIcon() {
    auto* headless = dynamic_cast<HeadlessBackend*>(&CurrentBackend());
    return headless != nullptr ? headless->Icon() : std::vector<uint32_t>();
}

void ResetWindows() {
    // Silently: the procedures of an earlier test's windows may belong to objects that are gone.
    ForgetAllWindows();
    // With the windows forgotten, the rest only drops state that could still name them: timers,
    // queued messages, focus and capture. ResetInput overwrites its handles directly, so no
    // WM_KILLFOCUS or WM_CAPTURECHANGED is sent.
    ResetTimers();
    ResetMessageQueue();
    ResetInput();
    FreeAllDeviceContexts();
    ResetWindowClasses();
    ForgetMadeGdiObjects();
    ForgetAllIcons();
    // A null handle marks the whole screen, so the next paint cycle covers what the forgotten
    // windows left there.
    InvalidateRect(nullptr, nullptr, TRUE);
}

} // namespace PlatformTesting
