// A virtual X display of its own for a test that opens real windows: started on a free display number,
// stopped at the end. Tests skip where the Xvfb program is not installed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class XvfbDisplay {
public:
    // Starts the server with a screen of the size given ("WIDTHxHEIGHTxDEPTH") and waits (a few seconds at
    // most) until it takes connections. The default has room for the device's screen shown twice as large.
    explicit XvfbDisplay(const std::string& screen = "1024x768x24");
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    static bool Installed();
    bool Running() const { return pid > 0; }
    // Kills the server at once (SIGKILL), as a crash would end it, and waits until it has gone.
    void Kill();
    // The DISPLAY value, ":<number>".
    const std::string& Name() const { return name; }
    // Pixels of the display's screen as the server holds them, 0x00RRGGBB, row by row (empty on failure).
    std::vector<uint32_t> Region(int x, int y, int width, int height) const;
    uint32_t Pixel(int x, int y) const;
    // The X window id of a window with exactly this title (a plain-text title), waiting a few seconds at
    // most for it to appear; "" when none did.
    std::string FindWindow(const std::string& title) const;
    // The window's top left corner on the screen.
    bool WindowPosition(const std::string& id, int& left, int& top) const;
    // Asks the window to close as a window manager does, with a WM_DELETE_WINDOW client message; false
    // when the window does not take that protocol or the message could not be sent.
    bool AskToClose(const std::string& id) const;
    // The output of an X tool run against this display ("xwininfo -root -tree", "xdotool click 1").
    std::string Run(const std::string& commandLine) const;

private:
    bool Start(int number, const std::string& screen);
    pid_t pid = -1;
    std::string name;
};

// The standard output of a command line (a fixed test command; no outside text goes into it).
std::string CommandOutput(const std::string& commandLine);

// Asks the condition every 20 ms until it holds or the time is up; true when it held.
bool PollUntil(const std::function<bool()>& condition, int milliseconds = 5000);
