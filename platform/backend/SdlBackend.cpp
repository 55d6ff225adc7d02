// The real display. On a desktop (X11, Wayland) the screen is a window of its own size times
// STARTSHELL_SCALE, at the display's top left corner; on a device without a desktop SDL's kmsdrm driver
// takes the whole display and the screen is drawn centred on it. The screen is copied into SDL's plain
// software window surface: the accelerated path costs several times the start-up time and memory for the same
// few pixels.
#include "platform/backend/SdlBackend.h"

#include "platform/Diagnostics.h"
#include "platform/Settings.h"
#include "platform/WinUser.h"
#include "platform/backend/LostDisplay.h"
#include "platform/backend/X11ErrorFilter.h"
#include "platform/crt/Utf8.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <strings.h>
#include <time.h>

namespace {

// Sets environment variables for the length of SDL's start and puts the old values back afterwards, so
// that the programs the shell starts inherit the environment the shell was given. Hazard: setenv is not
// safe while another thread reads the environment; the display opens before any other thread exists.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->value)
                setenv(it->name, it->value->c_str(), 1);
            else
                unsetenv(it->name);
        }
    }

private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved_;
};

// What SDL would otherwise set up at start and a touch shell does not use. SDL 2.26 has no hint for
// either, so the libraries' own variables switch them off:
// - Xlib parses the locale's whole compose table (dead keys, compose sequences) when SDL opens its input
//   method: about a quarter of the start-up time of a small window. An empty table keeps plain typing.
// - SDL connects to the desktop bus for input methods and the screen saver; with no session bus known,
//   the bus library tries to launch one. SDL_IM_MODULE only picks which bus-based input method is
//   asked, so it does not help.
void AvoidDesktopServices(ScopedEnvironment& environment) {
    environment.Set("XCOMPOSEFILE", "/dev/null");
    environment.Set("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

void SetHints() {
    // One tap must be one press and one release. SDL reports a touch both as SDL_FINGER* and as synthetic
    // mouse events (which == SDL_TOUCH_MOUSEID), and can report a mouse as synthetic touches (touchId ==
    // SDL_MOUSE_TOUCHID). The driver takes fingers from SDL_FINGER* and the mouse from mouse events, and
    // drops each synthetic copy: a finger then counts even where SDL makes no mouse copy of it (that copy
    // needs a window with the mouse focus). The hints keep SDL from making synthetic touches at all.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // SDL drops a click that gives its window the focus; on a touch screen that would swallow the first tap
    // after another program's window was in front.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Closing the one window reaches the shell as SDL_QUIT and so as a close request. (SIGINT and SIGTERM
    // do not: the program's start-up keeps SDL from turning them into SDL_QUIT.)
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "1");
    // A shell waits for taps for hours: the display's own power saving must still blank the screen.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
}

UINT VirtualKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<UINT>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<UINT>('0' + (key - SDLK_0));
    switch (key) {
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_END:
        return VK_END;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    default:
        return 0;
    }
}

// Typed text that the message loop derives from the key itself (WM_CHAR after a KeyDown) and so must not
// arrive a second time as text.
bool ComesFromKey(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
           (unit >= u'0' && unit <= u'9') || unit == u' ';
}

bool IsDriver(const char* driver, const char* name) {
    return driver != nullptr && strcasecmp(driver, name) == 0;
}

int FloorDiv(int value, int divisor) {
    int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

class SdlBackend final : public Backend {
public:
    ~SdlBackend() override {
        if (frame_ != nullptr)
            SDL_FreeSurface(frame_);
        if (window_ != nullptr)
            SDL_DestroyWindow(window_);
        if (initialised_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(int width, int height, std::string& why) override;
    uint32_t* ShareScreen(int width, int height, void (*moved)(uint32_t* pixels)) override;
    void Present(const uint32_t* pixels, int width, int height) override;
    void WaitForInput(DWORD timeout, std::vector<InputEvent>& events) override;
    DWORD Now() override { return SDL_GetTicks(); }
    void SetTitle(const std::u16string& title) override;
    void SetIcon(const uint32_t* pixels, int width, int height) override;

private:
    bool InitVideo(std::string& why);
    int ChooseScale(int width, int height);
    void Show();
    void ReportFrame();
    void Translate(const SDL_Event& event, std::vector<InputEvent>& events);
    void TranslateFinger(const SDL_TouchFingerEvent& finger, std::vector<InputEvent>& events);
    void TranslateKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& events);
    void AddPointer(InputEvent::Kind kind, int windowX, int windowY, int button,
                    std::vector<InputEvent>& events);
    void ApplyIcon();
    bool Fits(const SDL_Surface* surface) const;
    bool Frame(const uint32_t* pixels);
    void SurfaceRemade();

    SDL_Window* window_ = nullptr;
    SDL_Surface* frame_ = nullptr; // the screen presented, shown again when the window is exposed
    // While the screen is drawn straight into the window surface: that surface, which SDL frees when it
    // makes the next one (after a size change), and what to tell the screen when it moves.
    SDL_Surface* shared_ = nullptr;
    void (*moved_)(uint32_t* pixels) = nullptr;
    std::vector<uint32_t> own_; // the screen's memory after the window surface stopped fitting it
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool initialised_ = false;
    bool presented_ = false;
    int scale_ = 1;
    int offsetX_ = 0; // where the screen starts in the window surface, in window pixels
    int offsetY_ = 0;
    std::string title_;
    std::vector<uint32_t> icon_;
    int iconWidth_ = 0;
    int iconHeight_ = 0;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0; // the one finger that acts as the pointer while it is down
};

// The display a driver opens, as the person who set it up named it.
std::string DisplayOf(const char* driver) {
    auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return std::string(variable) + (value != nullptr ? std::string("=") + value : " unset");
    };
    if (IsDriver(driver, "x11"))
        return named("DISPLAY");
    if (IsDriver(driver, "wayland"))
        return named("WAYLAND_DISPLAY");
    if (IsDriver(driver, "KMSDRM"))
        return "the bare screen (no DISPLAY or WAYLAND_DISPLAY)";
    return std::string("SDL_VIDEODRIVER=") + driver;
}

// The drivers tried, in order: the one SDL_VIDEODRIVER names, else the desktops that are named (X11 first,
// as SDL itself prefers it), else the bare screen. Only these: where every display fails SDL would fall
// back to drivers that show nothing, and the shell must not run unseen.
std::vector<std::string> DriversToTry() {
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen != nullptr && *chosen != 0)
        return {chosen};
    std::vector<std::string> drivers;
    if (std::getenv("DISPLAY") != nullptr)
        drivers.push_back("x11");
    if (std::getenv("WAYLAND_DISPLAY") != nullptr)
        drivers.push_back("wayland");
    if (drivers.empty())
        drivers.push_back("KMSDRM");
    return drivers;
}

bool SdlBackend::InitVideo(std::string& why) {
    SetHints();
    // Before SDL starts: SDL keeps the handler it finds and puts it back before it closes its connections.
    FilterLateWakeupErrors();
    for (const std::string& driver : DriversToTry()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        ScopedEnvironment environment;
        AvoidDesktopServices(environment);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            initialised_ = true;
            why.clear();
            break;
        }
        why += (why.empty() ? "" : "; ") + DisplayOf(driver.c_str()) + " with SDL's " + driver +
               " driver: " + SDL_GetError();
    }
    if (!initialised_)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    EndOnLostDisplay(driver);
    // X11 presents the software surface itself (shared memory). The other drivers have no surface of their
    // own and need SDL's texture path for the same surface, so the hint stays at its default for them.
    if (IsDriver(driver, "x11"))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return true;
}

// The zoom the screen is shown at: STARTSHELL_SCALE, a whole number or "auto" for the largest that fits the
// display. A zoom that does not fit would cut the screen off, so the largest that fits is taken instead.
int SdlBackend::ChooseScale(int width, int height) {
    SDL_Rect bounds{0, 0, 0, 0};
    int fits = 16;
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
        fits = std::clamp(std::min(bounds.w / width, bounds.h / height), 1, 16);
    std::string setting = Settings::Get("SCALE", "1");
    if (setting == "auto")
        return fits;
    char* end = nullptr;
    long asked = std::strtol(setting.c_str(), &end, 10);
    if (end == setting.c_str() || *end != 0 || asked < 1 || asked > 16) {
        Diagnostics::Failure("STARTSHELL_SCALE=" + setting + " is not a zoom (1 to 16, or auto); using 1");
        asked = 1;
    }
    if (asked > fits) {
        Diagnostics::Failure("STARTSHELL_SCALE=" + setting + " does not fit the " + std::to_string(bounds.w) +
                             "x" + std::to_string(bounds.h) + " display; using " + std::to_string(fits));
        return fits;
    }
    return static_cast<int>(asked);
}

bool SdlBackend::Open(int width, int height, std::string& why) {
    if (window_ != nullptr)
        return true;
    if (!initialised_ && !InitVideo(why))
        return false;
    scale_ = ChooseScale(width, height);
    Uint32 flags = IsDriver(SDL_GetCurrentVideoDriver(), "KMSDRM") ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    // At the display's top left corner, where the device's screen is: without a window manager nothing
    // else places the window, and SDL would centre it.
    window_ = SDL_CreateWindow(title_.c_str(), 0, 0, width * scale_, height * scale_, flags);
    if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
        why = DisplayOf(SDL_GetCurrentVideoDriver()) + ": SDL window: " + SDL_GetError();
        return false;
    }
    screenWidth_ = width;
    screenHeight_ = height;
    ApplyIcon();
    SDL_StartTextInput();
    return true;
}

// At zoom 1 in a window of the screen's size the window surface has the screen's form, and the screen
// is drawn into it: presenting is then only showing it.
bool SdlBackend::Fits(const SDL_Surface* surface) const {
    return surface != nullptr && scale_ == 1 && surface->w == screenWidth_ && surface->h == screenHeight_ &&
           surface->pitch == screenWidth_ * 4 && surface->format->format == SDL_PIXELFORMAT_RGB888 &&
           !SDL_MUSTLOCK(surface);
}

uint32_t* SdlBackend::ShareScreen(int width, int height, void (*moved)(uint32_t* pixels)) {
    if (window_ == nullptr || width != screenWidth_ || height != screenHeight_)
        return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!Fits(surface))
        return nullptr;
    shared_ = surface;
    moved_ = moved;
    return static_cast<uint32_t*>(surface->pixels);
}

// SDL frees the window surface when it makes the next one, so the screen is copied out first and copied
// into the new one, or kept in memory of the driver's own when the new one does not fit.
void SdlBackend::SurfaceRemade() {
    const auto* old = static_cast<const uint32_t*>(shared_->pixels);
    std::vector<uint32_t> kept(old,
                               old + static_cast<size_t>(screenWidth_) * static_cast<size_t>(screenHeight_));
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (Fits(surface)) {
        std::copy(kept.begin(), kept.end(), static_cast<uint32_t*>(surface->pixels));
        shared_ = surface;
    } else {
        own_ = std::move(kept);
        shared_ = nullptr;
    }
    moved_(shared_ != nullptr ? static_cast<uint32_t*>(shared_->pixels) : own_.data());
    if (shared_ == nullptr && !Frame(own_.data()))
        presented_ = false; // nothing to show until the next frame
}

// Sees the screen's memory as the frame to copy into the window surface.
bool SdlBackend::Frame(const uint32_t* pixels) {
    if (frame_ != nullptr && frame_->pixels == pixels)
        return true;
    if (frame_ != nullptr)
        SDL_FreeSurface(frame_);
    frame_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), screenWidth_, screenHeight_,
                                                32, screenWidth_ * 4, SDL_PIXELFORMAT_RGB888);
    return frame_ != nullptr;
}

// The frame is the screen's own memory seen as an SDL surface, not a copy of it: a copy would be a second
// screen's worth of memory. An exposure shows the screen as it is then, which is the last frame presented
// or a newer one.
void SdlBackend::Present(const uint32_t* pixels, int width, int height) {
    if (window_ == nullptr || width != screenWidth_ || height != screenHeight_)
        return;
    if (shared_ != nullptr && pixels == shared_->pixels) {
        presented_ = true;
        SDL_UpdateWindowSurface(window_);
        ReportFrame();
        return;
    }
    if (!Frame(pixels))
        return;
    presented_ = true;
    Show();
    ReportFrame();
}

// For the start-up figures: the moment each frame went to the display, on the monotonic clock, so a
// harness that noted the clock when it started the process can tell how long the start took, to the first
// frame and to the first frame after the start tick.
void SdlBackend::ReportFrame() {
    static const bool reporting = Settings::Get("REPORT_FRAMES") == "1";
    if (!reporting)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "frame at %.3f ms\n", now.tv_sec * 1000.0 + now.tv_nsec / 1e6);
}

// Copies the last frame into the window surface (which SDL renews when the window changes) and shows it.
void SdlBackend::Show() {
    if (shared_ != nullptr) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr)
        return;
    int width = frame_->w * scale_, height = frame_->h * scale_;
    offsetX_ = std::max(0, (surface->w - width) / 2);
    offsetY_ = std::max(0, (surface->h - height) / 2);
    if (surface->w > width || surface->h > height)
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_Rect target{offsetX_, offsetY_, width, height};
    // A software scaled blit is nearest-neighbour: every screen pixel becomes a scale x scale block.
    if (scale_ == 1)
        SDL_BlitSurface(frame_, nullptr, surface, &target);
    else
        SDL_BlitScaled(frame_, nullptr, surface, &target);
    SDL_UpdateWindowSurface(window_);
}

void SdlBackend::WaitForInput(DWORD timeout, std::vector<InputEvent>& events) {
    size_t before = events.size();
    Uint32 start = SDL_GetTicks();
    for (;;) {
        int wait = -1;
        if (timeout != INFINITE) {
            Uint32 spent = SDL_GetTicks() - start;
            wait = spent >= timeout ? 0 : static_cast<int>(std::min<DWORD>(timeout - spent, INT_MAX));
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, wait) == 0)
            return;
        Translate(event, events);
        while (SDL_PollEvent(&event))
            Translate(event, events);
        // Window-manager chatter alone is not input: keep waiting out the rest of the time.
        if (events.size() > before || wait == 0)
            return;
    }
}

void SdlBackend::Translate(const SDL_Event& event, std::vector<InputEvent>& events) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        int button = b.button == SDL_BUTTON_LEFT ? 1 : b.button == SDL_BUTTON_RIGHT ? 2 : 0;
        if (b.which != SDL_TOUCH_MOUSEID && button != 0)
            AddPointer(event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, b.x, b.y,
                       button, events);
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            AddPointer(Kind::PointerMove, event.motion.x, event.motion.y,
                       (event.motion.state & SDL_BUTTON_LMASK) != 0 ? 1 : 0, events);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        TranslateFinger(event.tfinger, events);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(event.key, events);
        break;
    case SDL_TEXTINPUT:
        for (char16_t unit : FromUtf8(event.text.text))
            if (!ComesFromKey(unit))
                events.push_back({Kind::Char, 0, 0, 0, unit});
        break;
    case SDL_QUIT:
        EndIfDisplayLost(window_);
        events.push_back({Kind::Close});
        break;
    case SDL_WINDOWEVENT:
        // Events come in order, and a surface asked for before the size change is handled would already
        // be the new one: the shared screen is only shown, never asked for, until then.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && shared_ != nullptr) {
            SurfaceRemade();
            if (presented_)
                Show();
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED && presented_) {
            Show();
        }
        break;
    default:
        break;
    }
}

void SdlBackend::TranslateFinger(const SDL_TouchFingerEvent& finger, std::vector<InputEvent>& events) {
    using Kind = InputEvent::Kind;
    if (finger.touchId == SDL_MOUSE_TOUCHID)
        return;
    bool active = fingerDown_ && finger.fingerId == finger_;
    Kind kind = Kind::PointerMove;
    if (finger.type == SDL_FINGERDOWN) {
        if (fingerDown_)
            return; // a second finger while the first is down is not a second pointer
        fingerDown_ = true;
        finger_ = finger.fingerId;
        kind = Kind::PointerDown;
    } else if (!active) {
        return;
    } else if (finger.type == SDL_FINGERUP) {
        fingerDown_ = false;
        kind = Kind::PointerUp;
    }
    // Finger positions are fractions of the window they touch.
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    AddPointer(kind, static_cast<int>(finger.x * width), static_cast<int>(finger.y * height), 1, events);
}

void SdlBackend::TranslateKey(const SDL_KeyboardEvent& key, std::vector<InputEvent>& events) {
    UINT code = VirtualKey(key.keysym.sym);
    if (code == 0)
        return;
    events.push_back(
        {key.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, 0, 0, code});
}

// Window pixels to screen pixels. A point beside the screen (the margin on a large display) stays outside
// the screen's bounds instead of being pulled onto its edge.
void SdlBackend::AddPointer(InputEvent::Kind kind, int windowX, int windowY, int button,
                            std::vector<InputEvent>& events) {
    events.push_back(
        {kind, FloorDiv(windowX - offsetX_, scale_), FloorDiv(windowY - offsetY_, scale_), button});
}

void SdlBackend::SetTitle(const std::u16string& title) {
    title_ = ToUtf8(title);
    if (window_ != nullptr)
        SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlBackend::SetIcon(const uint32_t* pixels, int width, int height) {
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    icon_.assign(pixels, pixels + static_cast<size_t>(width) * height);
    iconWidth_ = width;
    iconHeight_ = height;
    ApplyIcon();
}

void SdlBackend::ApplyIcon() {
    if (window_ == nullptr || icon_.empty())
        return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceFrom(icon_.data(), iconWidth_, iconHeight_, 32, iconWidth_ * 4,
                                                 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    if (icon == nullptr)
        return;
    SDL_SetWindowIcon(window_, icon); // SDL keeps its own copy
    SDL_FreeSurface(icon);
}

} // namespace

std::unique_ptr<Backend> MakeSdlBackend() {
    return std::make_unique<SdlBackend>();
}
