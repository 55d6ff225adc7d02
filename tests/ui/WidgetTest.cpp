/*
 * Checks the behaviour shared by all widgets, using a static control inside a main window, and the
 * making of fonts from font records. Messages are sent straight to a window handle, and probes on
 * the widget's hooks show what was reported. Colour and placement are checked on the screen
 * itself, after pending paint messages have been handled where pixels are read. The font tests
 * need no window and so use no fixture.
 */
#include "tests/ui/ScreenTest.h"
#include "ui/FontRecord.h"
#include "ui/MainWindow.h"
#include "ui/StaticWidget.h"

namespace {

class WidgetTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        main = MakeWidget<MainWindow>(WString(u"Start"), WS_VISIBLE);
        child = MakeWidget<StaticWidget>(main, WString(u"text"));
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use both handles without checking.
        ASSERT_NE(main->Handle, nullptr);
        ASSERT_NE(child->Handle, nullptr);
    }

    MainWindow* main = nullptr;
    StaticWidget* child = nullptr;
};

} // namespace

TEST_F(WidgetTest, MessagesReachTheirHooks) {
    struct Case {
        UINT message;
        WPARAM wParam;
        // A pointer to a member lets one loop set a different hook of the same widget in each
        // case.
        Hook* Widget::*hook;
        uintptr_t argument;
    };
    const Case cases[] = {
        {WM_SIZE, 0, &Widget::SizeHook, 0},
        {WM_SETFOCUS, 0, &Widget::FocusHook, 0},
        {WM_KILLFOCUS, 0, &Widget::BlurHook, 0},
        {WM_KEYDOWN, VK_RETURN, &Widget::KeyDownHook, VK_RETURN},
        {WM_KEYUP, VK_ESCAPE, &Widget::KeyUpHook, VK_ESCAPE},
        {WM_LBUTTONDBLCLK, 0, &Widget::DoubleClickHook, 0},
    };
    for (const Case& c : cases) {
        HookProbe probe;
        child->*c.hook = probe.Integer();
        SendMessageW(child->Handle, c.message, c.wParam, 0);
        // The probe ends with this pass, so the hook pointing to it is taken off first.
        child->*c.hook = nullptr;
        // Comparing the whole list also proves that the hook ran exactly once.
        EXPECT_EQ(probe.arguments, std::vector<uintptr_t>{c.argument}) << "message " << c.message;
    }
}

TEST_F(WidgetTest, MouseMessagesReportPositionAndButton) {
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        Hook* Widget::*hook;
        int32_t x, y;
        uint8_t button;
    };
    // For presses and releases the button comes from the message: 1 for left, 2 for right, even
    // when wParam is 0. For moves it is the wParam flags, here MK_LBUTTON, 1, plus MK_SHIFT, 4,
    // giving 5.
    const Case cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4), &Widget::MouseDownHook, 3, 4, 1},
        {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 6), &Widget::MouseDownHook, 5, 6, 2},
        {WM_LBUTTONUP, 0, MAKELPARAM(7, 8), &Widget::MouseUpHook, 7, 8, 1},
        {WM_RBUTTONUP, 0, MAKELPARAM(9, 10), &Widget::MouseUpHook, 9, 10, 2},
        {WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(1, 2), &Widget::MouseMoveHook, 1, 2, 5},
        // Left of and above the window, as while the pointer is captured: unsigned 16-bit numbers.
        {WM_MOUSEMOVE, 0, MAKELPARAM(-2, -3), &Widget::MouseMoveHook, 65534, 65533, 0},
    };
    for (const Case& c : cases) {
        HookProbe probe;
        child->*c.hook = probe.Mouse();
        SendMessageW(child->Handle, c.message, c.wParam, c.lParam);
        child->*c.hook = nullptr;
        ASSERT_EQ(probe.mice.size(), 1u) << "message " << c.message;
        EXPECT_EQ(probe.mice[0].x, c.x);
        EXPECT_EQ(probe.mice[0].y, c.y);
        EXPECT_EQ(probe.mice[0].button, c.button) << "message " << c.message;
    }
}

TEST_F(WidgetTest, ParentAnswersAControlsColourRequestWithTheControlsOwnBrush) {
    child->SetColor(0x0000FF);
    HDC dc = child->DeviceContext;
    for (UINT message :
         {WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORBTN, WM_CTLCOLORSCROLLBAR, WM_CTLCOLORSTATIC}) {
        // Set before each message, so that TRANSPARENT afterwards can only come from the handling
        // of this message and not from the one before.
        SetBkMode(dc, OPAQUE);
        LRESULT brush = SendMessageW(main->Handle, message, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(child->Handle));
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(child->Brush)) << "message " << message;
        EXPECT_EQ(GetBkMode(dc), TRANSPARENT) << "message " << message;
    }
    // These two requests concern whole dialogs and message boxes, not a child control, so they
    // neither yield the child's brush nor touch the background mode.
    for (UINT message : {WM_CTLCOLORDLG, WM_CTLCOLORMSGBOX}) {
        SetBkMode(dc, OPAQUE);
        LRESULT brush = SendMessageW(main->Handle, message, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(child->Handle));
        EXPECT_NE(brush, reinterpret_cast<LRESULT>(child->Brush))
            << "message " << message << " is not reflected";
        EXPECT_EQ(GetBkMode(dc), OPAQUE) << "message " << message;
    }
}

TEST_F(WidgetTest, ColoursPaintAsRgbOrAsSystemColours) {
    struct Case {
        uint32_t color;
        COLORREF painted;
    };
    // With the top byte zero the number is a plain colour. With 0xFF or 0x80 there, the low part
    // is a system colour index: 5 is COLOR_WINDOW and 8 is COLOR_WINDOWTEXT.
    const Case cases[] = {
        {0x00F0CAA6, RGB(166, 202, 240)},
        {0xFF000005, GetSysColor(COLOR_WINDOW)},
        {0x80000008, GetSysColor(COLOR_WINDOWTEXT)},
    };
    main->MoveTo(0, 0);
    main->ResizeTo(100, 100);
    // Keeps the child from covering the pixel that is read.
    child->Hide();
    for (const Case& c : cases) {
        main->SetColor(c.color);
        main->Invalidate();
        PlatformTesting::PumpPending();
        EXPECT_EQ(PlatformTesting::ScreenPixel(50, 50), c.painted) << std::hex << "colour " << c.color;
    }
}

TEST_F(WidgetTest, WindowOperationsChangeWhatTheScreenShows) {
    main->MoveTo(0, 0);
    main->ResizeTo(200, 200);
    child->MoveTo(10, 20);
    child->ResizeTo(30, 40);
    child->SetText(WString(u"Привет"));
    child->SetBorder(true);
    child->Show();
    auto shown = Info(child->Handle);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, u"Привет");
    EXPECT_EQ(U16(child->ReadWindowText()), u"Привет");
    // The border is already on, so it counts as part of the 30 by 40 and adds nothing outside.
    EXPECT_EQ(shown->screenRect.right - shown->screenRect.left, 30);
    EXPECT_EQ(shown->screenRect.bottom - shown->screenRect.top, 40);
    EXPECT_TRUE(shown->visible);
    EXPECT_NE(shown->style & WS_BORDER, 0u);
    auto parent = Info(main->Handle);
    ASSERT_TRUE(parent);
    // The child is placed relative to the parent's client area, so that area's corner is converted
    // to screen coordinates before 10 and 20 are added.
    POINT origin{0, 0};
    ClientToScreen(main->Handle, &origin);
    EXPECT_EQ(shown->screenRect.left, origin.x + 10);
    EXPECT_EQ(shown->screenRect.top, origin.y + 20);

    child->SetBorder(false);
    child->SetShown(false);
    child->SetExStyle(WS_EX_CLIENTEDGE);
    auto hidden = Info(child->Handle);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->style & WS_BORDER, 0u);
    EXPECT_FALSE(hidden->visible);
    // Compared as a whole, not by a mask: the given extended style is the complete result.
    EXPECT_EQ(hidden->exStyle, static_cast<DWORD>(WS_EX_CLIENTEDGE));
    EXPECT_EQ(static_cast<DWORD>(child->GetExStyle()), static_cast<DWORD>(WS_EX_CLIENTEDGE));
}

TEST_F(WidgetTest, AttachSubclassesTheWindowAndGivesItAFontAndADeviceContext) {
    // The window now calls the shared procedure, which can get from the handle to its widget
    // through GWL_USERDATA. The procedure it had before is kept in PreviousProc.
    EXPECT_EQ(GetWindowLongW(child->Handle, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&WidgetWindowProc));
    EXPECT_EQ(GetWindowLongW(child->Handle, GWL_USERDATA), reinterpret_cast<LONG_PTR>(child));
    EXPECT_NE(child->PreviousProc, nullptr);
    EXPECT_NE(child->Font, nullptr);
    EXPECT_NE(child->DeviceContext, nullptr);
    EXPECT_EQ(child->Parent, main);
}

TEST(FontRecord, FontIsMadeFromSizeStyleAndFace) {
    struct Case {
        uint8_t size;
        uint8_t style;
        LONG height, width, weight;
        BYTE italic, underline, strikeout;
    };
    // In these cases the height is the size plus 6 and the width is half the size, rounded down,
    // plus 1: size 9 gives 15 and 4 + 1 = 5. Style bits combine freely, and without Bold the
    // weight stays 0, which leaves the choice to the system.
    const Case cases[] = {
        {8, 0, 14, 5, 0, 0, 0, 0},
        {10, FontStyle::Bold, 16, 6, FW_BOLD, 0, 0, 0},
        {12, FontStyle::Italic | FontStyle::Underline, 18, 7, 0, 1, 1, 0},
        {9, FontStyle::Strikeout | FontStyle::Bold, 15, 5, FW_BOLD, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // The record asks for charset 204, so the 0 expected below shows that its charset is not
        // passed on.
        LOGFONTW font = FontRecordToLogFont(MakeFontRecord(WString(u"Courier"), c.size, c.style, 7, 204));
        EXPECT_EQ(font.lfHeight, c.height) << "size " << int(c.size);
        EXPECT_EQ(font.lfWidth, c.width) << "size " << int(c.size);
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfItalic, c.italic);
        EXPECT_EQ(font.lfUnderline, c.underline);
        EXPECT_EQ(font.lfStrikeOut, c.strikeout);
        EXPECT_EQ(font.lfCharSet, 0) << "element fonts are made with charset 0";
        EXPECT_EQ(std::u16string(font.lfFaceName), u"Courier");
    }
}

TEST(FontRecord, CopiesEveryFieldAndCutsALongFaceName) {
    FontRecord record = MakeFontRecord(WString(u"MS Sans Serif"), 8, FontStyle::Bold, 42, 1);
    FontRecord copy = record;
    EXPECT_EQ(U16(copy.FaceName), u"MS Sans Serif");
    EXPECT_EQ(copy.Size, 8);
    EXPECT_EQ(copy.Style, FontStyle::Bold);
    EXPECT_EQ(copy.Extra, 42u);
    EXPECT_EQ(copy.Charset, 1);

    // Longer than lfFaceName, which holds LF_FACESIZE, 32, characters: 31 of the 40 are kept and
    // the last place is left for the terminating zero.
    std::u16string longName(40, u'x');
    LOGFONTW font = FontRecordToLogFont(MakeFontRecord(WString(longName.c_str()), 8, 0, 0, 0));
    EXPECT_EQ(std::u16string(font.lfFaceName), longName.substr(0, LF_FACESIZE - 1));
}
