// The static control: where its text goes, that a new text or font shows, and that presses reach it.
#include "tests/platform/controls/ControlFixture.h"

#include <algorithm>

namespace {

// InkIn compares pixels with this value exactly, so a letter edge blended with the background does
// not count as ink.
constexpr COLORREF Ink = RGB(200, 0, 0);

// The columns and rows of a control's area that hold pixels in the ink colour.
struct InkExtent {
    // The box starts inside out, left and top above any coordinate and right and bottom below, so
    // the first ink pixel sets all four sides. Without ink, right stays -1, which is what Any
    // tests.
    int left = 1 << 30;
    int right = -1;
    int top = 1 << 30;
    int bottom = -1;
    bool Any() const { return right >= 0; }
};

InkExtent InkIn(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    InkExtent extent;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            if (PixelAt(control, x, y) == Ink) {
                extent.left = std::min(extent.left, x);
                extent.right = std::max(extent.right, x);
                extent.top = std::min(extent.top, y);
                extent.bottom = std::max(extent.bottom, y);
            }
    return extent;
}

class StaticTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        TextColor() = Ink;
    }
    // The rectangle is 300 by 50, so a third of its width is 100 pixels and the point (150, 25)
    // that the tests tap is its middle.
    HWND Static(DWORD style, LPCWSTR text) { return Make(u"STATIC", style, text, RECT{10, 10, 310, 60}); }
};

TEST_F(StaticTest, TheTextGoesWhereTheStyleSays) {
    const struct {
        const char* name;
        DWORD style;
        int fromThird; // the third of the width where the text starts and ends
        int toThird;
    } cases[] = {{"left", SS_LEFT, 0, 0}, {"centre", SS_CENTER, 1, 1}, {"right", SS_RIGHT, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The control is made empty and shown to hold no ink, so that the ink found later can only
        // come from SetWindowTextW.
        HWND label = Static(c.style, u"");
        PlatformTesting::PumpPending();
        EXPECT_FALSE(InkIn(label).Any());
        SetWindowTextW(label, u"MWM");
        PlatformTesting::PumpPending();
        InkExtent ink = InkIn(label);
        ASSERT_TRUE(ink.Any()) << "a new text shows";
        // Dividing by 100 gives the third: ink from 120 to 180 gives 1 and 1. Both ends must fall
        // in the same third, so the text has to stay narrower than 100 pixels.
        EXPECT_EQ(ink.left / 100, c.fromThird);
        EXPECT_EQ(ink.right / 100, c.toThird);
        DestroyWindow(label);
    }
}

TEST_F(StaticTest, ALargerFontDrawsTallerText) {
    HWND label = Static(SS_LEFT, u"MWM");
    PlatformTesting::PumpPending();
    InkExtent small = InkIn(label);
    LOGFONTW description{};
    description.lfHeight = 40;
    HFONT font = CreateFontIndirectW(&description);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(SendMessageW(label, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    PlatformTesting::PumpPending();
    InkExtent large = InkIn(label);
    ASSERT_TRUE(small.Any());
    ASSERT_TRUE(large.Any());
    // The extents are whole pixels: a small run 10 high asks for more than 15 from the large one.
    EXPECT_GT(large.bottom - large.top, (small.bottom - small.top) * 3 / 2);
    // The label goes before the font, because it was told to draw with that font.
    DestroyWindow(label);
    DeleteObject(font);
}

int& PressesSeen() {
    static int presses = 0;
    return presses;
}

// Holds the procedure that SetWindowLongW returned, so that CountingSubclass can pass messages on
// to it. It must be filled before the subclass handles a message.
WNDPROC& StaticProc() {
    static WNDPROC previous = nullptr;
    return previous;
}

LRESULT CALLBACK CountingSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The comparison adds 1 for a press of the left button and 0 for other messages.
    PressesSeen() += message == WM_LBUTTONDOWN;
    return CallWindowProcW(StaticProc(), window, message, wParam, lParam);
}

TEST_F(StaticTest, WithSsNotifyATapAndADoubleTapTellTheParent) {
    HWND label = Static(SS_LEFT | SS_NOTIFY, u"spot");
    TapAt(label, 150, 25);
    TapAt(label, 150, 25);
    std::vector<WORD> codes;
    for (const Notice& notice : Received(WM_COMMAND)) {
        EXPECT_EQ(notice.lParam, reinterpret_cast<LPARAM>(label));
        codes.push_back(HIWORD(notice.wParam));
    }
    // The second tap at the same point counts as a double click, so it sends STN_DBLCLK in place
    // of a second STN_CLICKED.
    EXPECT_EQ(codes, (std::vector<WORD>{STN_CLICKED, STN_DBLCLK}));
}

TEST_F(StaticTest, APressReachesTheStaticItself) {
    HWND label = Static(SS_LEFT, u"spot");
    StaticProc() = reinterpret_cast<WNDPROC>(
        SetWindowLongW(label, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingSubclass)));
    // The counter is a function's static and outlives a test, so a repeated run would otherwise
    // start from the old count.
    PressesSeen() = 0;
    TapAt(label, 150, 25);
    EXPECT_EQ(PressesSeen(), 1);
    // Without SS_NOTIFY the press still arrives at the control, but the parent hears nothing.
    EXPECT_TRUE(Received(WM_COMMAND).empty());
}

} // namespace
