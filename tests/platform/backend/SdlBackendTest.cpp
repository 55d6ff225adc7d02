// The SDL display driver on a real X server (Xvfb): the window it opens, what it shows, and the input that
// arrives from the server or from SDL's own event queue.
#include "platform/backend/SdlBackend.h"
#include "platform/ShellApi.h"
#include "platform/WinUser.h"
#include "platform/gdi/Icon.h"
#include "tests/helpers/ControlsProgram.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbDisplay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

std::string Describe(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    char coordinates[48];
    std::snprintf(coordinates, sizeof coordinates, "(%d,%d,%d)", e.x, e.y, e.button);
    std::string where = coordinates;
    switch (e.kind) {
    case Kind::PointerDown:
        return "PointerDown" + where;
    case Kind::PointerUp:
        return "PointerUp" + where;
    case Kind::PointerMove:
        return "PointerMove" + where;
    case Kind::KeyDown:
        return "KeyDown " + std::to_string(e.key);
    case Kind::KeyUp:
        return "KeyUp " + std::to_string(e.key);
    case Kind::Char:
        return "Char " + std::to_string(e.key);
    case Kind::Close:
        return "Close";
    }
    return "?";
}

// Everything that is waiting now, pointer moves left out unless asked for.
std::vector<std::string> Pending(Backend& backend, bool withMoves = false) {
    std::vector<InputEvent> events;
    backend.WaitForInput(0, events);
    std::vector<std::string> described;
    for (const InputEvent& e : events)
        if (withMoves || e.kind != InputEvent::Kind::PointerMove)
            described.push_back(Describe(e));
    return described;
}

void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.tfinger = {type, 0, touch, finger, x, y, 0, 0, 1, 0};
    return e;
}

SDL_Event MouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.button.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode sym) {
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.text.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
}

class SdlBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display = new XvfbDisplay; }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }

    void SetUp() override {
        if (!XvfbDisplay::Installed())
            GTEST_SKIP()
                << "Xvfb is not installed (Debian package xvfb): no X server to open a real window on";
        ASSERT_TRUE(display->Running()) << "Xvfb did not start";
        setenv("DISPLAY", display->Name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("STARTSHELL_SCALE", "2", 1);
    }
    void TearDown() override {
        backend.reset();
        unsetenv("STARTSHELL_SCALE");
        unsetenv("SDL_VIDEODRIVER");
    }

    // A 200 x 150 screen, shown twice as large, filled with one colour, with a green icon; drains what the
    // opening brought.
    void OpenScreen(uint32_t colour) {
        backend = MakeSdlBackend();
        backend->SetTitle(u"SDL driver test");
        std::vector<uint32_t> icon(32 * 32, 0xFF10C020);
        backend->SetIcon(icon.data(), 32, 32);
        std::string why;
        ASSERT_TRUE(backend->Open(200, 150, why)) << why;
        std::vector<uint32_t> pixels(200 * 150, colour);
        backend->Present(pixels.data(), 200, 150);
        windowId = display->FindWindow("SDL driver test");
        ASSERT_FALSE(windowId.empty()) << "no window with the title set";
        Pending(*backend, true);
    }

    static XvfbDisplay* display;
    std::unique_ptr<Backend> backend;
    std::string windowId;
};

XvfbDisplay* SdlBackendTest::display = nullptr;

TEST_F(SdlBackendTest, OpensAWindowWithTheTitleAtTheScaledSizeShowingTheScreen) {
    OpenScreen(0x00C03010);
    std::string tree = display->Run("xwininfo -root -tree");
    EXPECT_NE(tree.find("\"SDL driver test\""), std::string::npos) << tree;
    EXPECT_NE(tree.find("400x300"), std::string::npos) << tree;
    // Width, height and the first pixel of the icon given before the window existed.
    EXPECT_EQ(display->Run("xprop -id " + windowId + " -notype -f _NET_WM_ICON 32x ' $0 $1 $2' _NET_WM_ICON"),
              "_NET_WM_ICON 0x20 0x20 0xff10c020");

    int left = 0, top = 0;
    ASSERT_TRUE(display->WindowPosition(windowId, left, top));
    EXPECT_TRUE(PollUntil([&] { return display->Pixel(left + 5, top + 5) == 0xC03010; }))
        << std::hex << display->Pixel(left + 5, top + 5);
    EXPECT_EQ(display->Pixel(left + 399, top + 299), 0xC03010u);

    // A later frame shows without the window being uncovered.
    std::vector<uint32_t> pixels(200 * 150, 0x00102030);
    pixels[149 * 200 + 199] = 0x00FFFFFF;
    backend->Present(pixels.data(), 200, 150);
    EXPECT_TRUE(PollUntil([&] { return display->Pixel(left + 5, top + 5) == 0x102030; }));
    EXPECT_EQ(display->Pixel(left + 398, top + 298), 0xFFFFFFu); // one screen pixel is 2 x 2 window pixels
    EXPECT_EQ(display->Pixel(left + 397, top + 297), 0x102030u);
}

uint32_t* movedTo = nullptr;

// At zoom 1 the screen is drawn straight into the window's own memory; when the window changes size the
// pixels move with it to memory of the driver's own, and are shown from there.
TEST_F(SdlBackendTest, AtZoomOneTheScreenIsTheWindowsMemoryAndMovesWhenTheWindowChangesSize) {
    setenv("STARTSHELL_SCALE", "1", 1);
    backend = MakeSdlBackend();
    backend->SetTitle(u"SDL shared screen");
    std::string why;
    ASSERT_TRUE(backend->Open(200, 150, why)) << why;
    movedTo = nullptr;
    uint32_t* screen = backend->ShareScreen(200, 150, [](uint32_t* pixels) { movedTo = pixels; });
    ASSERT_NE(screen, nullptr) << "an X window surface has the screen's form";
    EXPECT_EQ(backend->ShareScreen(100, 100, [](uint32_t*) {}), nullptr) << "only for the screen's size";
    std::fill_n(screen, 200 * 150, 0x00305070u);
    screen[149 * 200 + 199] = 0x00FFFFFF;
    backend->Present(screen, 200, 150);
    windowId = display->FindWindow("SDL shared screen");
    ASSERT_FALSE(windowId.empty());
    int left = 0, top = 0;
    ASSERT_TRUE(display->WindowPosition(windowId, left, top));
    EXPECT_TRUE(PollUntil([&] { return display->Pixel(left + 5, top + 5) == 0x305070; }))
        << std::hex << display->Pixel(left + 5, top + 5);
    EXPECT_EQ(display->Pixel(left + 199, top + 149), 0xFFFFFFu);

    display->Run("xdotool windowsize " + windowId + " 300 200");
    EXPECT_TRUE(PollUntil([&] {
        Pending(*backend, true);
        return movedTo != nullptr;
    })) << "the driver says where the screen went";
    ASSERT_NE(movedTo, nullptr);
    EXPECT_EQ(movedTo[0], 0x00305070u) << "the pixels went with it";
    EXPECT_EQ(movedTo[149 * 200 + 199], 0x00FFFFFFu);
    // Centred in the larger window, from the driver's own memory.
    EXPECT_TRUE(PollUntil([&] { return display->Pixel(left + 50 + 199, top + 25 + 149) == 0xFFFFFF; }))
        << std::hex << display->Pixel(left + 50 + 199, top + 25 + 149);
    EXPECT_EQ(display->Pixel(left + 50 + 5, top + 25 + 5), 0x305070u);
    movedTo[0] = 0x00A0B0C0;
    backend->Present(movedTo, 200, 150);
    EXPECT_TRUE(PollUntil([&] { return display->Pixel(left + 50, top + 25) == 0xA0B0C0; }));
}

TEST_F(SdlBackendTest, ARealClickIsOnePressAndOneReleaseAtScreenPixels) {
    OpenScreen(0x00204060);
    display->Run("xdotool mousemove --window " + windowId + " 101 61 click 1");
    std::vector<std::string> got;
    PollUntil([&] {
        for (const std::string& e : Pending(*backend))
            got.push_back(e);
        return got.size() >= 2;
    });
    EXPECT_EQ(got, (std::vector<std::string>{"PointerDown(50,30,1)", "PointerUp(50,30,1)"}));
}

TEST_F(SdlBackendTest, RealTypingArrivesAsKeysAndText) {
    OpenScreen(0);
    display->Run("xdotool windowfocus --sync " + windowId);
    // "!" is typed as shift and 1: text of its own beside the keys. A letter's text comes from its key.
    display->Run("xdotool key --window " + windowId + " q Return exclam");
    std::vector<std::string> got;
    auto key = [](const char* kind, UINT code) { return std::string(kind) + std::to_string(code); };
    std::vector<std::string> expected{key("KeyDown ", 'Q'),
                                      key("KeyUp ", 'Q'),
                                      key("KeyDown ", VK_RETURN),
                                      key("KeyUp ", VK_RETURN),
                                      key("KeyDown ", VK_SHIFT),
                                      key("KeyDown ", '1'),
                                      "Char 33",
                                      key("KeyUp ", VK_SHIFT),
                                      key("KeyUp ", '1')};
    PollUntil([&] {
        for (const std::string& e : Pending(*backend))
            got.push_back(e);
        return got.size() >= expected.size();
    });
    EXPECT_EQ(got, expected);
}

TEST_F(SdlBackendTest, ATouchIsOnePointerWhateverSdlMakesOfIt) {
    OpenScreen(0);
    const SDL_TouchID screen = 7;
    Push(Finger(SDL_FINGERDOWN, screen, 1, 0.5f, 0.25f));
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 200, 75)); // SDL's copy of the same touch
    Push(Finger(SDL_FINGERDOWN, screen, 2, 0.1f, 0.1f));                // a second finger is not a pointer
    Push(Finger(SDL_FINGERMOTION, screen, 2, 0.2f, 0.2f));
    Push(Finger(SDL_FINGERUP, screen, 2, 0.2f, 0.2f));
    Push(Finger(SDL_FINGERMOTION, screen, 1, 0.75f, 0.5f));
    Push(Finger(SDL_FINGERUP, screen, 1, 0.75f, 0.5f));
    Push(MouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 300, 150));
    // A mouse reported again as a touch counts once, as the mouse.
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 21, 41));
    Push(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.05f, 0.1f));
    EXPECT_EQ(Pending(*backend, true),
              (std::vector<std::string>{"PointerDown(100,37,1)", "PointerMove(150,75,1)",
                                        "PointerUp(150,75,1)", "PointerDown(10,20,1)"}));
}

TEST_F(SdlBackendTest, KeysBecomeVirtualKeysAndTextBecomesCharacters) {
    OpenScreen(0);
    for (SDL_Keycode sym : {SDLK_q, SDLK_7, SDLK_RETURN, SDLK_ESCAPE, SDLK_SPACE, SDLK_BACKSPACE, SDLK_DELETE,
                            SDLK_TAB, SDLK_LEFT, SDLK_DOWN, SDLK_F1})
        Push(Key(sym));
    Push(Text("q"));                     // comes from the key already
    Push(Text("\xD0\xB6!\xE2\x82\xAC")); // U+0436, "!", U+20AC
    Push(SDL_Event{SDL_QUIT});
    auto key = [](UINT code) { return "KeyDown " + std::to_string(code); };
    EXPECT_EQ(Pending(*backend),
              (std::vector<std::string>{key('Q'), key('7'), key(VK_RETURN), key(VK_ESCAPE), key(VK_SPACE),
                                        key(VK_BACK), key(VK_DELETE), key(VK_TAB), key(VK_LEFT), key(VK_DOWN),
                                        "Char 1078", "Char 33", "Char 8364", "Close"}));
}

// The controls program (tests/helpers/ControlsProgram) in a real window, at the driver's scale (2) from the
// test's environment and a screen of the size its setting gives.
class ControlsOnXServerTest : public SdlBackendTest {
protected:
    static constexpr int Scale = 2;

    void StartControls() {
        record = folder.Path() + "/record.txt";
        program = std::make_unique<ChildProcess>(
            std::vector<std::string>{STARTSHELL_BUILD_DIR "/tests/controls-program", record},
            std::vector<std::string>{"STARTSHELL_BACKEND=sdl", "STARTSHELL_SCREEN=320x310"});
        ASSERT_TRUE(program->Started());
        id = display->FindWindow("Controls");
        ASSERT_FALSE(id.empty()) << display->Run("xwininfo -root -tree");
        ASSERT_TRUE(display->WindowPosition(id, left, top));
        // Painted once the background shows (the window may be mapped before its first frame).
        ASSERT_TRUE(PollUntil([&] { return ShownAt(5, 5) == Rgb(ControlsProgram::WindowColor); }))
            << std::hex << ShownAt(5, 5);
    }

    // The program's screen pixel (x, y) as the X server shows it, 0xRRGGBB.
    uint32_t ShownAt(int x, int y) const { return display->Pixel(left + Scale * x + 1, top + Scale * y + 1); }
    static uint32_t Rgb(COLORREF c) { return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

    TempFolder folder;
    std::string record;
    std::unique_ptr<ChildProcess> program;
    std::string id;
    int left = 0, top = 0;
};

TEST_F(ControlsOnXServerTest, ShowsItsControlsAndIconAndAnswersARealClick) {
    using namespace ControlsProgram;
    StartControls();
    EXPECT_NE(display->Run("xwininfo -id " + id).find("Width: 640"), std::string::npos);
    EXPECT_NE(display->Run("xwininfo -id " + id).find("Height: 620"), std::string::npos);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ShownAt(15 + i * 100, 15), Rgb(ButtonColors[i])) << "button " << i;
    const int barX = 40, barY = 240; // in the first of the bar's four steps
    EXPECT_NE(ShownAt(barX, barY), Rgb(BarColor)) << "no step done yet";

    // The icon the program gave with WM_SETICON: width, height, then every pixel.
    HICON large = nullptr;
    ASSERT_EQ(ExtractIconExW(u"controls-program", 0, &large, nullptr, 1), 1u);
    std::vector<unsigned long> expected{32, 32};
    for (uint32_t pixel : FindIcon(large)->pixels)
        expected.push_back(pixel);
    DestroyIcon(large);
    std::string property =
        display->Run("xprop -id " + id + " -notype -f _NET_WM_ICON 32c ' $0+' _NET_WM_ICON");
    std::vector<unsigned long> shown;
    for (const char* p = std::strchr(property.c_str(), ' '); p != nullptr; p = std::strchr(p + 1, ' '))
        shown.push_back(std::strtoul(p + 1, nullptr, 10));
    EXPECT_TRUE(shown == expected) << property.substr(0, 80);

    // The green button's middle, every screen pixel 2 x 2 on the display.
    display->Run("xdotool mousemove --window " + id + " " + std::to_string(Scale * 155 + 1) + " " +
                 std::to_string(Scale * 40 + 1) + " click 1");
    EXPECT_TRUE(PollUntil([&] { return ShownAt(barX, barY) == Rgb(BarColor); }))
        << "one step done: " << std::hex << ShownAt(barX, barY);
    EXPECT_NE(ShownAt(barX + 80, barY), Rgb(BarColor)) << "and only one";
    EXPECT_EQ(ReadFile(record), "down 45 30\nup 45 30\nclicked Green\n");
}

// Xvfb runs no window manager: the test asks the window to close the way one would.
TEST_F(ControlsOnXServerTest, ClosingTheRealWindowSendsWmCloseAndTheProgramEnds) {
    StartControls();
    ASSERT_TRUE(display->AskToClose(id));
    EXPECT_EQ(program->WaitForExit(), 0);
    EXPECT_EQ(ReadFile(record), "close\nexit\n");
}

// Where no display opens SDL would start a driver that shows nothing; the shell must say so instead, naming
// the display and the driver it tried.
TEST(SdlBackend, OpenFailsNamingTheDisplayAndDriverWhereThereIsNoDisplay) {
    const char* old = std::getenv("DISPLAY");
    std::string saved = old != nullptr ? old : "";
    unsetenv("WAYLAND_DISPLAY");
    struct Case {
        const char* display;
        const char* named;
    };
    for (Case c : {Case{"", "the bare screen (no DISPLAY or WAYLAND_DISPLAY) with SDL's KMSDRM driver: "},
                   Case{":7999", "DISPLAY=:7999 with SDL's x11 driver: "}}) { // no server listens there
        if (*c.display == 0)
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", c.display, 1);
        std::string why;
        EXPECT_FALSE(MakeSdlBackend()->Open(320, 320, why)) << c.display;
        EXPECT_EQ(why.rfind(c.named, 0), 0u) << why;
    }
    if (old != nullptr)
        setenv("DISPLAY", saved.c_str(), 1);
}

} // namespace
