#include "platform/user/WindowFrame.h"

#include "platform/WinGdi.h"
#include "platform/gdi/DeviceContext.h"

namespace {

constexpr int RaisedFrame = 3;

int EdgeWidth(DWORD frameStyle) {
    if ((frameStyle & (WS_THICKFRAME | WS_DLGFRAME)) != 0)
        return RaisedFrame;
    return (frameStyle & WS_BORDER) != 0 ? 1 : 0;
}

bool HasCaption(DWORD frameStyle) {
    return (frameStyle & WS_CAPTION) == WS_CAPTION;
}

// A ring `inset` pixels in from the window's edge, one pixel wide: top and left, then bottom and right.
void Ring(DeviceContext& dc, const RECT& whole, int inset, COLORREF topLeft, COLORREF bottomRight) {
    RECT r{whole.left + inset, whole.top + inset, whole.right - inset, whole.bottom - inset};
    FillArea(dc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
    FillArea(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
    FillArea(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    FillArea(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

HFONT CaptionFont() {
    static HFONT font = [] {
        LOGFONTW description{};
        description.lfHeight = 14;
        description.lfWeight = FW_BOLD;
        return CreateFontIndirectW(&description);
    }();
    return font;
}

void DrawCaption(HDC dc, const Window& window, const RECT& whole, int edge) {
    DeviceContext* context = FindDeviceContext(dc);
    bool active = TopLevelOf(window.handle) == GetActiveWindow();
    RECT bar{edge, edge, whole.right - edge, edge + CaptionHeight};
    FillArea(*context, bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    SelectObject(dc, CaptionFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT text{bar.left + 4, bar.top, bar.right - 4, bar.bottom};
    DrawTextW(dc, window.text.c_str(), static_cast<int>(window.text.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

} // namespace

RECT FrameInsets(DWORD frameStyle) {
    int edge = EdgeWidth(frameStyle);
    int caption = HasCaption(frameStyle) ? CaptionHeight : 0;
    return RECT{edge, edge + caption, edge, edge};
}

void DrawFrame(const Window& window) {
    int edge = EdgeWidth(window.frameStyle);
    if (edge == 0 && !HasCaption(window.frameStyle))
        return;
    HDC dc = MakeDeviceContext(window.handle, true);
    DeviceContext& context = *FindDeviceContext(dc);
    RECT whole{0, 0, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top};
    COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
    Ring(context, whole, 0, black, black);
    if (edge == RaisedFrame) {
        Ring(context, whole, 1, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        Ring(context, whole, 2, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
    }
    if (HasCaption(window.frameStyle))
        DrawCaption(dc, window, whole, edge);
    FreeDeviceContext(dc);
}
