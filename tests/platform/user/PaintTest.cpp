/*
 * Checks painting by its pixels: windows of solid red and green classes are made, PumpPending lets
 * them erase and paint, and single screen points are compared with the colour expected there. The
 * fixture registers the coloured classes, Make creates windows of them and At reads the screen.
 * Windows paint when the queue is pumped, so pixels are read after a pump or after a direct
 * FillRect. One test also writes the screen to a PNG file and reads it back through ReadPng.
 */
#include "tests/support/WindowHarness.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

namespace {

// The three differ from one another and from the black frame line, so a pixel tells who drew it.
// Red and blue parts are unequal in each, so swapped channels would show.
constexpr COLORREF Red = RGB(200, 30, 30);
constexpr COLORREF Green = RGB(30, 180, 60);
constexpr COLORREF Blue = RGB(20, 40, 220);

class PaintTest : public WindowTest {
protected:
    // The base set-up has to come first, as the classes are added on top of it. A class's brush is
    // what fills its windows when they are erased.
    void SetUp() override {
        WindowTest::SetUp();
        RegisterLoggedClass(CreateSolidBrush(Red), 0, u"RedWindow");
        RegisterLoggedClass(CreateSolidBrush(Green), 0, u"GreenWindow");
    }
    // With the default null parent the window is top-level; a style with WS_CHILD needs a parent,
    // and x and y then count from that parent's client area.
    static HWND Make(const char16_t* className, DWORD style, int x, int y, int width, int height,
                     HWND parent = nullptr) {
        return CreateWindowExW(0, className, u"", style, x, y, width, height, parent, nullptr, nullptr,
                               nullptr);
    }
};

COLORREF At(int x, int y) {
    return PlatformTesting::ScreenPixel(x, y);
}

// The snapshot read back as 0x00BBGGRR colours.
std::vector<COLORREF> ReadPng(const std::string& path, int& width) {
    // The simplified libpng interface wants the struct zeroed and its version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<COLORREF> colors;
    // A failed read returns an empty vector and leaves width as the caller set it, so the caller's
    // size checks catch it.
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return colors;
    // Has to be set before PNG_IMAGE_SIZE, which works out the buffer from it. Libpng converts the
    // file to three bytes a pixel, whatever format it was stored in.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0)
        return colors;
    width = static_cast<int>(image.width);
    // Pixels come row by row from the top without padding, so point (x, y) ends up at index y *
    // width + x.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        colors.push_back(RGB(rgb[i], rgb[i + 1], rgb[i + 2]));
    return colors;
}

} // namespace

TEST_F(PaintTest, AColouredChildOnAColouredParentShowsBothInTheSnapshot) {
    HWND parent = Make(u"RedWindow", WS_VISIBLE, 0, 0, 200, 200);
    Make(u"GreenWindow", WS_CHILD | WS_VISIBLE, 50, 60, 40, 30, parent);
    PlatformTesting::PumpPending();
    EXPECT_EQ(At(10, 10), Red);
    EXPECT_EQ(At(50, 60), Green);
    // The child covers x 50 to 89 and y 60 to 89: (89, 89) is its last pixel, and (90, 89) already
    // belongs to the parent.
    EXPECT_EQ(At(89, 89), Green);
    EXPECT_EQ(At(90, 89), Red);
    EXPECT_EQ(At(250, 250), GetSysColor(COLOR_BACKGROUND)) << "the bare screen";
    std::string path = (std::filesystem::temp_directory_path() / "startshell-paint-test.png").string();
    ASSERT_TRUE(PlatformTesting::WriteSnapshot(path));
    int width = 0;
    std::vector<COLORREF> snapshot = ReadPng(path, width);
    // Deleted ahead of the ASSERT checks that may leave the test early, so a mismatch leaves no
    // file behind.
    std::remove(path.c_str());
    SIZE screen = PlatformTesting::ScreenSize();
    ASSERT_EQ(width, screen.cx);
    ASSERT_EQ(snapshot.size(), static_cast<size_t>(screen.cx * screen.cy));
    EXPECT_EQ(snapshot[10 * width + 10], Red);
    EXPECT_EQ(snapshot[70 * width + 60], Green);
}

TEST_F(PaintTest, EachWindowIsErasedBeforeItPaintsAndParentsPaintBeforeChildren) {
    HWND parent = Make(u"RedWindow", WS_VISIBLE, 0, 0, 200, 200);
    HWND child = Make(u"GreenWindow", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, parent);
    // Cleared between creation and the first pump, so that the order below comes from the pump
    // alone.
    MessageLog().clear();
    PlatformTesting::PumpPending();
    std::vector<std::pair<HWND, UINT>> order;
    for (const LoggedMessage& logged : MessageLog())
        if (logged.message == WM_ERASEBKGND || logged.message == WM_PAINT)
            order.emplace_back(logged.window, logged.message);
    EXPECT_EQ(order,
              (std::vector<std::pair<HWND, UINT>>{
                  {parent, WM_ERASEBKGND}, {parent, WM_PAINT}, {child, WM_ERASEBKGND}, {child, WM_PAINT}}));
    // Nothing has changed since the last pump, so a second one must not paint the parent again.
    MessageLog().clear();
    PlatformTesting::PumpPending();
    EXPECT_TRUE(MessagesOf(parent, {WM_PAINT}).empty()) << "painted windows are valid";
    InvalidateRect(child, nullptr, FALSE);
    PlatformTesting::PumpPending();
    EXPECT_EQ(MessagesOf(child, {WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_PAINT}))
        << "no erase asked for";
    EXPECT_TRUE(MessagesOf(parent, {WM_PAINT}).empty());
}

TEST_F(PaintTest, MovingAChildUncoversTheParentAndShowsItAtItsNewPlace) {
    HWND parent = Make(u"RedWindow", WS_VISIBLE, 0, 0, 200, 200);
    HWND child = Make(u"GreenWindow", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, parent);
    PlatformTesting::PumpPending();
    HDC kept = GetDC(child);
    // SWP_NOSIZE makes the two zeros for the size irrelevant. The child now covers x 120 to 159
    // and y 130 to 169. The context was fetched before this move, to show that it finds the
    // window's place when drawing.
    SetWindowPos(child, nullptr, 120, 130, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PlatformTesting::PumpPending();
    EXPECT_EQ(At(20, 20), Red);
    EXPECT_EQ(At(125, 135), Green);
    RECT corner{0, 0, 5, 5};
    FillRect(kept, &corner, CreateSolidBrush(Blue));
    EXPECT_EQ(At(122, 132), Blue) << "a kept context follows its window";
    // Reaches beyond the 40 by 40 client area on all four sides, so both the near and the far
    // corner test the clipping.
    RECT spill{-10, -10, 100, 100};
    FillRect(kept, &spill, CreateSolidBrush(Blue));
    EXPECT_EQ(At(118, 128), Red) << "clipped to the window";
    EXPECT_EQ(At(159, 169), Blue);
    EXPECT_EQ(At(160, 170), Red);
    EXPECT_EQ(GetPixel(kept, 0, 0), Blue);
    EXPECT_EQ(GetPixel(kept, 40, 40), CLR_INVALID) << "outside the window";
}

TEST_F(PaintTest, HidingAndShowingRepaintsWhatIsUnderneath) {
    HWND parent = Make(u"RedWindow", WS_VISIBLE, 0, 0, 200, 200);
    HWND child = Make(u"GreenWindow", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, parent);
    PlatformTesting::PumpPending();
    // ShowWindow returns whether the window was visible before, not whether the call worked.
    EXPECT_TRUE(ShowWindow(child, SW_HIDE)) << "it was visible";
    PlatformTesting::PumpPending();
    EXPECT_EQ(At(20, 20), Red);
    EXPECT_FALSE(ShowWindow(child, SW_SHOW)) << "it was hidden";
    PlatformTesting::PumpPending();
    EXPECT_EQ(At(20, 20), Green);
    // The log has not been cleared since creation: one message comes from being created visible,
    // one from hiding and one from showing.
    EXPECT_EQ(MessagesOf(child, {WM_SHOWWINDOW}),
              (std::vector<UINT>{WM_SHOWWINDOW, WM_SHOWWINDOW, WM_SHOWWINDOW}));
}

TEST_F(PaintTest, AWindowDrawsOnlyWhereNoSiblingLiesAboveIt) {
    HWND parent = Make(u"RedWindow", WS_VISIBLE, 0, 0, 200, 200);
    Make(u"GreenWindow", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, parent);
    // Overlaps the green child from (30, 30) to (59, 59). Of the two points checked, (35, 35) lies
    // in both windows and (70, 70) in this one alone.
    HWND lower = Make(u"RedWindow", WS_CHILD | WS_VISIBLE, 30, 30, 50, 50, parent);
    PlatformTesting::PumpPending();
    HDC dc = GetDC(lower);
    RECT all{0, 0, 50, 50};
    // Fills the whole client area, and no pump follows that could repaint the green window, so its
    // pixels survive only if the drawing is clipped.
    FillRect(dc, &all, CreateSolidBrush(Blue));
    ReleaseDC(lower, dc);
    EXPECT_EQ(At(70, 70), Blue);
    EXPECT_EQ(At(35, 35), Green) << "a new child goes below its older sibling";
}

TEST_F(PaintTest, TheFrameSurroundsTheClientArea) {
    struct Case {
        DWORD style;
        // Frame width at the left, right and bottom.
        int edge;
        // From the window's top to the client area: for WS_CAPTION, 3 of edge plus 18 of title bar
        // make 21.
        int top;
    };
    for (Case c : {Case{WS_BORDER, 1, 1}, Case{WS_DLGFRAME, 3, 3}, Case{WS_THICKFRAME | WS_BORDER, 3, 3},
                   Case{WS_CAPTION, 3, 21}, Case{0, 0, 0}}) {
        // Each style starts without the previous window; the class is then registered again before
        // Make needs it.
        PlatformTesting::ResetWindows();
        RegisterLoggedClass(CreateSolidBrush(Green), 0, u"GreenWindow");
        HWND window = Make(u"GreenWindow", WS_VISIBLE | c.style, 10, 10, 100, 100);
        PlatformTesting::PumpPending();
        RECT client{};
        GetClientRect(window, &client);
        // With WS_CAPTION the client area is 100 - 6 = 94 wide and 100 - 21 - 3 = 76 high, and its
        // origin lies at (13, 31) on the screen.
        EXPECT_EQ(client.right, 100 - 2 * c.edge) << "style " << std::hex << c.style;
        EXPECT_EQ(client.bottom, 100 - c.top - c.edge) << "style " << std::hex << c.style;
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        EXPECT_EQ(origin.x, 10 + c.edge);
        EXPECT_EQ(origin.y, 10 + c.top);
        EXPECT_EQ(At(origin.x, origin.y), Green);
        // Without a frame the left column is client area, so there is no line to look for.
        if (c.edge > 0) {
            EXPECT_EQ(At(10, 60), RGB(0, 0, 0)) << "a black outer line";
        }
    }
}

TEST_F(PaintTest, EdgesOfTheExtendedStylesAndTheWindowsScrollBarsLieInTheFrame) {
    const struct {
        const char* name;
        DWORD style;
        DWORD exStyle;
        // Four widths taken off the window, not a rectangle: left, top, right and bottom.
        RECT insets;
        POINT probe; // a point of the frame, from the window's corner
        int color;   // the system colour it shows
    } cases[] = {
        {"sunken client edge", 0, WS_EX_CLIENTEDGE, {2, 2, 2, 2}, {50, 0}, COLOR_BTNSHADOW},
        {"flat static edge", 0, WS_EX_STATICEDGE, {1, 1, 1, 1}, {0, 50}, COLOR_BTNSHADOW},
        {"modal dialog frame", 0, WS_EX_DLGMODALFRAME, {3, 3, 3, 3}, {1, 50}, COLOR_BTNHIGHLIGHT},
        {"vertical scroll bar", WS_VSCROLL, 0, {0, 0, 17, 0}, {91, 50}, COLOR_SCROLLBAR},
        {"horizontal scroll bar inside a border",
         WS_HSCROLL | WS_BORDER,
         0,
         {1, 1, 1, 18},
         {50, 90},
         COLOR_SCROLLBAR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformTesting::ResetWindows();
        RegisterLoggedClass(CreateSolidBrush(Green), 0, u"GreenWindow");
        HWND window = CreateWindowExW(c.exStyle, u"GreenWindow", u"", WS_VISIBLE | c.style, 10, 10, 100, 100,
                                      nullptr, nullptr, nullptr, nullptr);
        PlatformTesting::PumpPending();
        RECT client{};
        GetClientRect(window, &client);
        // The vertical bar leaves 83 columns, so it spans x 83 to 99 and the probe at 91 hits its
        // middle. Inside a border, the horizontal bar takes rows 82 to 98: 17 of the 18 at the
        // bottom, the last being the border.
        EXPECT_EQ(client.right, 100 - c.insets.left - c.insets.right);
        EXPECT_EQ(client.bottom, 100 - c.insets.top - c.insets.bottom);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        EXPECT_EQ(origin.x, 10 + c.insets.left);
        EXPECT_EQ(origin.y, 10 + c.insets.top);
        EXPECT_EQ(At(origin.x, origin.y), Green);
        EXPECT_EQ(At(10 + c.probe.x, 10 + c.probe.y), GetSysColor(c.color));
    }
}

TEST_F(PaintTest, ATitleBarShowsTheWindowText) {
    HWND window = CreateWindowExW(0, u"GreenWindow", u"Start", WS_VISIBLE | WS_CAPTION, 0, 0, 200, 100,
                                  nullptr, nullptr, nullptr, nullptr);
    PlatformTesting::PumpPending();
    // Far to the right of the short text, so the plain caption colour shows.
    EXPECT_EQ(At(150, 10), GetSysColor(COLOR_ACTIVECAPTION));
    int lit = 0;
    // Covers the title bar inside its 3-pixel edge, rows 3 to 20. Counting pixels that differ from
    // the background proves there is text without tying the test to the shapes of a font.
    for (int y = 3; y < 21; ++y)
        for (int x = 3; x < 60; ++x)
            lit += At(x, y) != GetSysColor(COLOR_ACTIVECAPTION) ? 1 : 0;
    EXPECT_GT(lit, 20) << "the caption's letters";
    EXPECT_EQ(PlatformTesting::DisplayTitle(), u"Start");
    // The display title has to follow at once, without a pump, and keep characters outside Latin.
    SetWindowTextW(window, u"Пуск");
    EXPECT_EQ(PlatformTesting::DisplayTitle(), u"Пуск");
}
