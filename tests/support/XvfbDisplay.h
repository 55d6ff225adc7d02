// A virtual X display of its own for a test that opens real windows: started on a free display number,
// stopped at the end. Tests skip where the Xvfb program is not installed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>

class XvfbDisplay {
public:
    XvfbDisplay(); // starts the server and waits (a few seconds at most) until it takes connections
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    static bool Installed();
    bool Running() const { return pid > 0; }
    // The DISPLAY value, ":<number>".
    const std::string& Name() const { return name; }
    // A pixel of the display's screen as the server holds it, 0x00RRGGBB.
    uint32_t Pixel(int x, int y) const;

private:
    bool Start(int number);
    pid_t pid = -1;
    std::string name;
};

// The standard output of a command line (a fixed test command; no outside text goes into it).
std::string CommandOutput(const std::string& commandLine);

// Asks the condition every 20 ms until it holds or the time is up; true when it held.
bool PollUntil(const std::function<bool()>& condition, int milliseconds = 5000);
