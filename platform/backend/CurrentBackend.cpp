/*
 * Chooses the display driver by name, opens it at the configured screen size and keeps that one
 * object for later callers. Any failure on the way ends the process, so whoever asks for a backend
 * gets an open one or never returns. The base class's default sleep and its refusal to share
 * screen memory are here too.
 */
#include "platform/Diagnostics.h"
#include "platform/Settings.h"
#include "platform/backend/Backend.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlBackend.h"
#include "platform/gdi/Screen.h"

#include <time.h>

#include <cerrno>
#include <cstdlib>

namespace {

[[noreturn]] void CannotOpen(const std::string& why) {
    Diagnostics::Failure("cannot open a display: " + why);
    std::exit(1);
}

} // namespace

void Backend::Sleep(DWORD milliseconds) {
    // Whole seconds are split off because nanosleep rejects a nanosecond part of a second or more:
    // 2500 becomes 2 s and 500000000 ns. After a signal, rest holds the time still left.
    timespec rest{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

uint32_t* Backend::ShareScreen(int, int, void (*)(uint32_t*)) {
    return nullptr;
}

std::unique_ptr<Backend> OpenBackendOrExit(const std::string& name) {
    std::unique_ptr<Backend> backend;
    if (name == "headless")
        backend = MakeHeadlessBackend();
    else if (name == "sdl")
        backend = MakeSdlBackend();
    else
        CannotOpen("no display backend is called \"" + name + "\" (STARTSHELL_BACKEND: sdl or headless)");
    if (backend == nullptr)
        std::exit(1); // the factory has already said why
    SIZE size = ScreenSizeSetting();
    std::string why;
    if (!backend->Open(size.cx, size.cy, why))
        CannotOpen(why);
    return backend;
}

Backend& CurrentBackend() {
    static std::unique_ptr<Backend> current = OpenBackendOrExit(Settings::Get("BACKEND", "sdl"));
    return *current;
}
