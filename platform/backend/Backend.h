// A display backend presents the screen's framebuffer and delivers input and time. Two drivers fill it in:
// the SDL2 window of a real display, and the headless one of tests and the preview, on a virtual clock.
#pragma once

#include "platform/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

struct InputEvent {
    enum class Kind {
        PointerDown, // x, y in screen pixels; button 1 left (or a finger), 2 right
        PointerUp,
        PointerMove,
        KeyDown, // key: a virtual-key code
        KeyUp,
        Char,  // key: a UTF-16 code unit typed that is not one TranslateMessage derives from a plain key
               // (letters, digits, space, return, backspace, tab, escape come from KeyDown alone)
        Close, // the user closed the display's window
    };
    Kind kind = Kind::PointerMove;
    int x = 0;
    int y = 0;
    int button = 0;
    UINT key = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Called once, before the first frame; false with the reason when no display can be opened.
    virtual bool Open(int width, int height, std::string& why) = 0;
    // Memory the display shows the screen from (width x height pixels, 0x00RRGGBB, row by row), for the
    // screen to be drawn into directly instead of into memory of its own that Present then copies; null
    // where the display has none of that form. When the display makes that memory anew, the driver copies
    // the pixels across and calls moved with the new place, or with memory of its own where the new form
    // no longer fits; only while it waits for input, never while the screen is drawn.
    virtual uint32_t* ShareScreen(int width, int height, void (*moved)(uint32_t* pixels));
    // Shows the screen: width x height pixels, 0x00RRGGBB, row by row.
    virtual void Present(const uint32_t* pixels, int width, int height) = 0;
    // Waits up to timeout milliseconds (INFINITE: until input arrives) and appends what arrived.
    // The headless driver does not wait: its clock jumps ahead by the timeout instead.
    virtual void WaitForInput(DWORD timeout, std::vector<InputEvent>& events) = 0;
    // Milliseconds on the backend's clock.
    virtual DWORD Now() = 0;
    // Lets the time pass on that clock while the thread does nothing: for real, unless the clock is virtual.
    virtual void Sleep(DWORD milliseconds);
    // The top-level window's caption and icon (32 x 32, 0xAARRGGBB), where the display shows them.
    virtual void SetTitle(const std::u16string& title) = 0;
    virtual void SetIcon(const uint32_t* pixels, int width, int height) = 0;
    // False for a driver that no person can type or point at: waiting on it for input would never end.
    virtual bool HasInputSource() const { return true; }
};

// The backend STARTSHELL_BACKEND names ("sdl", the default, or "headless"), made and opened on first use.
Backend& CurrentBackend();

// Makes and opens the named backend for a screen of the layer's size. When that fails it writes one line
// on standard error and ends the process with status 1: the shell cannot run without a display.
std::unique_ptr<Backend> OpenBackendOrExit(const std::string& name);
