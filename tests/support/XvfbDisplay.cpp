/*
 * Runs a private Xvfb server for a test and looks at its windows through Xlib and command-line
 * tools. The constructor tries display numbers until Start sets pid and name, which happens only
 * once the server answers and holds its number; Running then reports true. The query methods open
 * a fresh connection or run a tool against name, so they need a server that is still running.
 * PollUntil bounds the waits for start, stop and windows.
 */
#include "tests/support/XvfbDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

bool Accepts(const std::string& socketPath) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// Two tests may start a server on the same number at once: the second server gives up, but until it has,
// the first one's socket answers for it. The lock file names the server that holds the number.
bool HoldsNumber(pid_t server, int number) {
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    long holder = 0;
    // The lock holds the process id as padded decimal text; >> skips the padding, and an absent or
    // unreadable file counts as not held.
    return static_cast<bool>(lock >> holder) && holder == server;
}

// A true result also reaps the child, after which its pid must not be signalled or waited for
// again, as the system may reuse it.
bool Exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

} // namespace

bool XvfbDisplay::Installed() {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        std::string folder =
            folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!folder.empty() && access((folder + "/Xvfb").c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

XvfbDisplay::XvfbDisplay(const std::string& screen) {
    if (!Installed())
        return;
    // Tests run side by side: a number another server holds, or takes first, is passed over.
    int first = 100 + static_cast<int>(getpid() % 400);
    // Process 1234 starts at 100 + 34 = 134 and tries numbers up to 153, stopping at the first
    // success.
    for (int n = first; n < first + 20 && !Running(); ++n)
        if (access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) != 0)
            Start(n, screen);
}

bool XvfbDisplay::Start(int number, const std::string& screen) {
    std::string display(1, ':');
    display += std::to_string(number);
    // -noreset keeps the server from resetting when its last client leaves, as the probe in
    // Accepts does after each connection.
    const char* argv[] = {"Xvfb", display.c_str(), "-noreset", "-screen", "0", screen.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    int failed = posix_spawnp(&child, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return false;
    std::string socketPath = "/tmp/.X11-unix/X" + std::to_string(number);
    bool exited = false;
    // An early exit also ends the poll, so a server that gives up does not cost the whole wait;
    // exited tells the two outcomes apart.
    bool ready = PollUntil(
        [&] { return (exited = Exited(child)) || (Accepts(socketPath) && HoldsNumber(child, number)); });
    if (!ready || exited) {
        // An exited child was already reaped by Exited, so only one still running is killed and
        // collected.
        if (!exited) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        return false;
    }
    pid = child;
    name = display;
    return true;
}

XvfbDisplay::~XvfbDisplay() {
    if (!Running())
        return;
    // SIGTERM lets the server remove its lock file and socket; SIGKILL follows only if it is still
    // there after the default five seconds.
    kill(pid, SIGTERM);
    if (!PollUntil([&] { return Exited(pid); })) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

void XvfbDisplay::Kill() {
    if (!Running())
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    // Makes Running false, so the destructor does not signal a pid already reaped.
    pid = -1;
}

std::vector<uint32_t> XvfbDisplay::Region(int x, int y, int width, int height) const {
    std::vector<uint32_t> pixels;
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr)
        return pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
    if (image != nullptr) {
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column) // the 24-bit screen holds 0xRRGGBB
                pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFF);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}

uint32_t XvfbDisplay::Pixel(int x, int y) const {
    std::vector<uint32_t> pixel = Region(x, y, 1, 1);
    // Region clears the top byte, so 0xFFFFFFFF cannot be a real pixel and marks a failed read.
    return pixel.empty() ? 0xFFFFFFFF : pixel[0];
}

std::string XvfbDisplay::Run(const std::string& commandLine) const {
    return CommandOutput("DISPLAY=" + name + " " + commandLine + " 2>/dev/null");
}

std::string XvfbDisplay::FindWindow(const std::string& title) const {
    std::string id;
    PollUntil([&] {
        // The title goes into a quoted regular expression, so a quote or a pattern character in it
        // would change the search.
        id = Run("xdotool search --name '^" + title + "$'");
        // Several matches come one id to a line; the first is taken.
        id = id.substr(0, id.find('\n'));
        return !id.empty();
    });
    return id;
}

bool XvfbDisplay::WindowPosition(const std::string& id, int& left, int& top) const {
    std::string geometry = Run("xdotool getwindowgeometry " + id);
    // The format's spaces also match line breaks, and %*s skips the id without counting it, so
    // success is 2.
    return std::sscanf(geometry.c_str(), "Window %*s Position: %d,%d", &left, &top) == 2;
}

bool XvfbDisplay::AskToClose(const std::string& id) const {
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr)
        return false;
    // Base 0 takes both decimal ids, as xdotool prints them, and ids written with 0x.
    Window window = std::strtoul(id.c_str(), nullptr, 0);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Atom* protocols = nullptr;
    int count = 0;
    bool takesIt = false;
    if (XGetWMProtocols(display, window, &protocols, &count) != 0) {
        for (int i = 0; i < count; ++i)
            takesIt = takesIt || protocols[i] == deleteWindow;
        XFree(protocols);
    }
    bool sent = false;
    if (takesIt) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the event goes to the client that created the window.
        sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    }
    XCloseDisplay(display); // sends what is queued
    return sent;
}

std::string CommandOutput(const std::string& commandLine) {
    std::string output;
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    pclose(pipe);
    return output;
}

bool PollUntil(const std::function<bool()>& condition, int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        // Tested before the deadline, so the condition runs at least once even with a wait of 0.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
