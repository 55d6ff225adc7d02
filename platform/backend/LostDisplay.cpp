#include "platform/backend/LostDisplay.h"

#include "platform/Diagnostics.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

// No clean-up may run: every destructor and exit handler left would talk to the display that is gone.
[[noreturn]] void EndLost(const std::string& display) {
    Diagnostics::Failure("lost the display " + display + "; the shell ends");
    _exit(1);
}

// Xlib calls this when the connection breaks; it must not return.
int OnBrokenConnection(Display* display) {
    const char* name = display != nullptr ? XDisplayString(display) : nullptr;
    EndLost(std::string("DISPLAY=") + (name != nullptr ? name : ""));
}

using DisplayErrorFunction = int (*)(void*);

// libwayland-client is loaded by SDL when it uses the Wayland driver; the shell does not link it itself.
DisplayErrorFunction WaylandDisplayError() {
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr)
        return nullptr;
    auto function = reinterpret_cast<DisplayErrorFunction>(dlsym(library, "wl_display_get_error"));
    dlclose(library); // SDL still holds it
    return function;
}

} // namespace

void EndOnLostDisplay(const char* driver) {
    if (driver != nullptr && std::strcmp(driver, "x11") == 0)
        XSetIOErrorHandler(OnBrokenConnection);
}

void EndIfDisplayLost(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND)
        return;
    DisplayErrorFunction displayError = WaylandDisplayError();
    if (displayError != nullptr && displayError(info.info.wl.display) != 0) {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        EndLost(std::string("WAYLAND_DISPLAY=") + (name != nullptr ? name : ""));
    }
}
