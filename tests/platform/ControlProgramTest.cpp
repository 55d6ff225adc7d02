// A small program on the layer: coloured push buttons, a list box, a progress bar and a label in one
// top-level window, driven by taps on the headless screen, as a program on the device would be.
#include "tests/platform/ControlFixture.h"

#include <filesystem>
#include <string>

namespace {

constexpr COLORREF ButtonColors[] = {RGB(200, 40, 40), RGB(40, 160, 60), RGB(40, 80, 200)};
constexpr const char16_t* ButtonCaptions[] = {u"Red", u"Green", u"Blue"};
constexpr COLORREF WindowColor = RGB(240, 230, 200);

struct Program {
    HWND window = nullptr;
    HWND buttons[3] = {};
    HWND list = nullptr;
    HWND progress = nullptr;
    HWND label = nullptr;
    HBRUSH brushes[3] = {};
    HBRUSH background = nullptr;
};

// The window procedure is a plain function with no object of its own, so it, the start and stop
// functions and the test reach the same handles through this one static instance.
Program& TheProgram() {
    static Program program;
    return program;
}

// The returned brush paints the control's background. A handle that is none of the three buttons,
// such as the label's, gets the window's brush and so blends into the window. The brushes stay the
// program's own until StopProgram deletes them.
LRESULT ColorFor(HDC dc, HWND control) {
    Program& program = TheProgram();
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < 3; ++i)
        if (control == program.buttons[i]) {
            SetTextColor(dc, RGB(255, 255, 255));
            return reinterpret_cast<LRESULT>(program.brushes[i]);
        }
    return reinterpret_cast<LRESULT>(program.background);
}

void Command(WORD id, WORD code) {
    Program& program = TheProgram();
    // A button's id doubles as its index into ButtonCaptions, so id < 3 keeps the list's id 10 out
    // and the index in range.
    if (code == BN_CLICKED && id < 3) {
        std::u16string line = std::u16string(u"pressed ") + ButtonCaptions[id];
        SendMessageW(program.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        SendMessageW(program.progress, PBM_DELTAPOS, 1, 0);
    }
    if (code == LBN_SELCHANGE) {
        // LB_GETTEXT takes no buffer size, so the array must hold the longest line with its
        // terminator: "pressed Green" needs 14 of the 64.
        WCHAR text[64] = {};
        SendMessageW(program.list, LB_GETTEXT,
                     static_cast<WPARAM>(SendMessageW(program.list, LB_GETCURSEL, 0, 0)),
                     reinterpret_cast<LPARAM>(text));
        SetWindowTextW(program.label, text);
    }
}

LRESULT CALLBACK ProgramProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client{};
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, TheProgram().background);
        return 1;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        return ColorFor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND:
        Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Needs TheProgram().window to be set already, as the parent. For a child window the menu argument
// carries the id, which comes back in the low word of WM_COMMAND's wParam.
HWND Child(LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width, int height, int id) {
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                           TheProgram().window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                           nullptr);
}

void StartProgram() {
    Program& program = TheProgram();
    // Forgets the handles of an earlier run without freeing them, which is StopProgram's part. The
    // brushes come before the window because it is created visible and its procedure fills it with
    // the background brush.
    program = Program{};
    for (int i = 0; i < 3; ++i)
        program.brushes[i] = CreateSolidBrush(ButtonColors[i]);
    program.background = CreateSolidBrush(WindowColor);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ProgramProc;
    windowClass.lpszClassName = u"ControlProgram";
    RegisterClassW(&windowClass);
    program.window = CreateWindowExW(0, u"ControlProgram", u"Start", WS_VISIBLE, 0, 0, 320, 320, nullptr,
                                     nullptr, nullptr, nullptr);
    // Registers the progress bar's class, which has to exist before the Child call that uses it.
    InitCommonControls();
    for (int i = 0; i < 3; ++i)
        program.buttons[i] = Child(u"BUTTON", ButtonCaptions[i], BS_PUSHBUTTON, 10 + i * 100, 10, 90, 60, i);
    program.list = Child(u"LISTBOX", nullptr, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER, 10,
                         90, 300, 100, 10);
    program.progress = Child(PROGRESS_CLASSW, nullptr, PBS_SMOOTH, 10, 230, 300, 20, 11);
    program.label = Child(u"STATIC", u"nothing selected", SS_CENTER, 10, 270, 300, 30, 12);
    // Four steps fill the bar, one for each press the test makes.
    SendMessageW(program.progress, PBM_SETRANGE32, 0, 4);
    SendMessageW(program.progress, PBM_SETBARCOLOR, 0, RGB(0, 0, 128));
    for (const char16_t* line : {u"first line", u"second line", u"third line"})
        SendMessageW(program.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    PlatformTesting::PumpPending();
}

// The window goes first, and its children with it, because its procedure hands out these brushes
// for as long as it gets messages.
void StopProgram() {
    Program& program = TheProgram();
    DestroyWindow(program.window);
    for (HBRUSH brush : program.brushes)
        DeleteObject(brush);
    DeleteObject(program.background);
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("STARTSHELL_BACKEND", "headless", 1);
        PlatformTesting::ResetWindows();
    }
    void TearDown() override { PlatformTesting::ResetWindows(); }
};

TEST_F(ProgramTest, ColouredButtonsAListAndAProgressBarReactToTaps) {
    StartProgram();
    Program& program = TheProgram();
    for (int i = 0; i < 3; ++i)
        TapAt(program.buttons[i], 45, 30);
    TapAt(program.buttons[0], 45, 30);
    int itemHeight = static_cast<int>(SendMessageW(program.list, LB_GETITEMHEIGHT, 0, 0));
    // Rows 0 to 2 are the lines from the start, row 3 is "pressed Red" and row 4 "pressed Green",
    // so this hits the middle of row 4. With the fourth press the list has 3 + 4 = 7 lines and the
    // bar stands at 4.
    TapAt(program.list, 30, itemHeight * 4 + itemHeight / 2);

    EXPECT_EQ(SendMessageW(program.list, LB_GETCOUNT, 0, 0), 7);
    EXPECT_EQ(SendMessageW(program.progress, PBM_GETPOS, 0, 0), 4);
    EXPECT_EQ(SendMessageW(program.list, LB_GETCURSEL, 0, 0), 4);
    EXPECT_EQ(TextOf(program.label), u"pressed Green");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PixelAt(program.buttons[i], 5, 5), ButtonColors[i]) << "button " << i;
    EXPECT_EQ(PixelAt(program.progress, 150, 10), RGB(0, 0, 128)) << "all four steps done";
    EXPECT_EQ(PlatformTesting::ScreenPixel(5, 5), WindowColor);

    std::string path = std::string(STARTSHELL_BUILD_DIR) + "/controls-program.png";
    ASSERT_TRUE(PlatformTesting::WriteSnapshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    StopProgram();
}

} // namespace
