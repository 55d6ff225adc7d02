// "STATIC": a text on the parent's background, left-aligned, centred or right-aligned and wrapped at words.
// Pointer presses reach the static like any window (the shell's hidden layout spot is one); with SS_NOTIFY
// it tells the parent STN_CLICKED and STN_DBLCLK.
#include "platform/controls/ControlClass.h"
#include "platform/controls/ControlPaint.h"

namespace {

// The window procedure attaches this state at WM_NCCREATE, looks it up for later messages and
// frees it at WM_NCDESTROY; the text is not kept here but fetched at each paint.
struct StaticState {
    HFONT font = nullptr;
};

// These low bits hold one type number, not separate flags, so they are masked and compared whole:
// SS_CENTER | SS_NOTIFY is 0x101, which masks to 1 and gives DT_CENTER.
constexpr LONG StaticTypeMask = 0x1F;

UINT Alignment(HWND control) {
    switch (static_cast<LONG>(GetWindowLongW(control, GWL_STYLE)) & StaticTypeMask) {
    case SS_CENTER:
        return DT_CENTER;
    case SS_RIGHT:
        return DT_RIGHT;
    default:
        return DT_LEFT;
    }
}

void Paint(HWND control, const StaticState* state) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(control, &paint);
    RECT rect{};
    GetClientRect(control, &rect);
    PaintControlBackground(control, dc, rect, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
    std::u16string text = ControlText(control);
    {
        // The inner block ends the font selection before EndPaint gives up the device context.
        SelectedFont font(dc, state->font);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, Alignment(control) | DT_WORDBREAK);
    }
    EndPaint(control, &paint);
}

LRESULT CALLBACK StaticProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        CreateControlState<StaticState>(control);
        return DefWindowProcW(control, message, wParam, lParam);
    }
    auto* state = ControlState<StaticState>(control);
    if (!state)
        return DefWindowProcW(control, message, wParam, lParam);
    LRESULT result = 0;
    if (HandleFontMessage(control, message, wParam, lParam, state->font, result))
        return result;
    switch (message) {
    case WM_NCDESTROY:
        DestroyControlState<StaticState>(control);
        break;
    case WM_PAINT:
        Paint(control, state);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (GetWindowLongW(control, GWL_STYLE) & SS_NOTIFY)
            NotifyParent(control, message == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
        break;
    // The new text is stored only by DefWindowProcW below; invalidating first works because the
    // drawing waits for a later WM_PAINT.
    case WM_SETTEXT:
    case WM_ENABLE:
        InvalidateRect(control, nullptr, TRUE);
        break;
    }
    return DefWindowProcW(control, message, wParam, lParam);
}

} // namespace

void RegisterStaticClass() {
    // Without CS_DBLCLKS no WM_LBUTTONDBLCLK would arrive; the redraw styles repaint the whole
    // control on resizing, since wrapping and alignment depend on its size.
    RegisterControlClass(u"STATIC", StaticProc, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
}
