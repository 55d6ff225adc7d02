/*
 * Measures a window's edges, caption and scroll bars, and uses the same measures to inset the
 * client area, to hit-test and to paint. InsideEdges adds up the outer edge, the inner edge and
 * the caption, and FrameInsets adds the scroll bars. The measures rest on frameStyle and
 * frameExStyle, not on the current style, so a style bit changed later does not shift the layout
 * by itself. Drawing and measuring must stay in step, or the frame would paint over the client
 * area or leave gaps.
 */
#include "platform/user/WindowFrame.h"

#include "platform/WinGdi.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/user/WindowScrollBar.h"

#include <algorithm>

namespace {

// These widths equal the number of one-pixel rings painted: three in DrawOuterEdge, two in
// DrawFrame. Change them together.
constexpr int RaisedFrame = 3;
constexpr int ClientEdge = 2;

bool HasRaisedFrame(DWORD style, DWORD exStyle) {
    return (style & (WS_THICKFRAME | WS_DLGFRAME)) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0;
}

// The outer edge: a raised frame, a border line, or the flat line of WS_EX_STATICEDGE.
int OuterEdge(DWORD style, DWORD exStyle) {
    // The first match wins and the kinds don't add up: a raised frame with WS_BORDER is 3 wide,
    // not 4. DrawOuterEdge tests in the same order.
    if (HasRaisedFrame(style, exStyle))
        return RaisedFrame;
    return (style & WS_BORDER) != 0 || (exStyle & WS_EX_STATICEDGE) != 0 ? 1 : 0;
}

int InnerEdge(DWORD exStyle) {
    return (exStyle & WS_EX_CLIENTEDGE) != 0 ? ClientEdge : 0;
}

bool HasCaption(DWORD frameStyle) {
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be present. A test for
    // nonzero would give a caption to a window with a plain border.
    return (frameStyle & WS_CAPTION) == WS_CAPTION;
}

// A ring `inset` pixels in from the window's edge, one pixel wide: top and left, then bottom and right.
void Ring(DeviceContext& dc, const RECT& whole, int inset, COLORREF topLeft, COLORREF bottomRight) {
    // Right and bottom are exclusive: a 10 by 10 window with inset 1 gives 1, 1, 9, 9, and the
    // bottom line is row 8. The second colour is painted last and so takes the top-right and
    // bottom-left corners.
    RECT r{whole.left + inset, whole.top + inset, whole.right - inset, whole.bottom - inset};
    FillArea(dc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
    FillArea(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
    FillArea(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    FillArea(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

HFONT CaptionFont() {
    // Made on the first caption drawn and kept from then on, so callers must not delete it.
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
    // Activity is judged by the top-level window, so a captioned child looks active along with the
    // window it lies in.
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

void DrawOuterEdge(DeviceContext& context, const Window& window, const RECT& whole) {
    if (HasRaisedFrame(window.frameStyle, window.frameExStyle)) {
        COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
        Ring(context, whole, 0, black, black);
        Ring(context, whole, 1, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        Ring(context, whole, 2, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
    } else if ((window.frameStyle & WS_BORDER) != 0) {
        COLORREF black = GetSysColor(COLOR_WINDOWFRAME);
        Ring(context, whole, 0, black, black);
    } else if ((window.frameExStyle & WS_EX_STATICEDGE) != 0) {
        Ring(context, whole, 0, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    }
}

} // namespace

RECT InsideEdges(const Window& window) {
    // A raised frame with a client edge gives 3 + 2 = 5 on each side, and the top adds
    // CaptionHeight to that.
    int edge = OuterEdge(window.frameStyle, window.frameExStyle) + InnerEdge(window.frameExStyle);
    int caption = HasCaption(window.frameStyle) ? CaptionHeight : 0;
    return RECT{edge, edge + caption, edge, edge};
}

RECT FrameInsets(const Window& window) {
    RECT insets = InsideEdges(window);
    if ((window.frameStyle & WS_VSCROLL) != 0)
        insets.right += WindowScrollBarSize;
    if ((window.frameStyle & WS_HSCROLL) != 0)
        insets.bottom += WindowScrollBarSize;
    return insets;
}

LRESULT HitTestFrame(const Window& window, POINT point) {
    RECT whole = WindowScreenRect(window);
    if (!Contains(whole, point.x, point.y))
        return HTNOWHERE;
    // The client area is tested first, so what follows deals with the frame alone. The point is
    // then made relative to the window: 103, 60 in a window at 100, 50 becomes 3, 10.
    if (Contains(ClientScreenRect(window), point.x, point.y))
        return HTCLIENT;
    POINT inWindow{point.x - whole.left, point.y - whole.top};
    for (int bar : {SB_VERT, SB_HORZ}) {
        RECT area = WindowScrollBarRect(window, bar);
        if (PtInRect(&area, inWindow))
            return bar == SB_VERT ? HTVSCROLL : HTHSCROLL;
    }
    int outer = OuterEdge(window.frameStyle, window.frameExStyle);
    // Only the height is tested, so the frame's left and right edges beside the caption also
    // answer HTCAPTION.
    if (HasCaption(window.frameStyle) && inWindow.y >= outer && inWindow.y < outer + CaptionHeight)
        return HTCAPTION;
    // Only a border or a frame answers as a border; the edges of the extended styles are nowhere.
    bool bordered =
        (window.frameStyle & WS_BORDER) != 0 || HasRaisedFrame(window.frameStyle, window.frameExStyle);
    return bordered ? HTBORDER : HTNOWHERE;
}

void DrawFrame(const Window& window) {
    RECT insets = FrameInsets(window);
    if (insets.left == 0 && insets.top == 0 && insets.right == 0 && insets.bottom == 0)
        return;
    HDC dc = MakeDeviceContext(window.handle, true);
    DeviceContext& context = *FindDeviceContext(dc);
    // The frame is drawn in coordinates relative to the window's own corner, hence the zero
    // origin.
    RECT whole{0, 0, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top};
    DrawOuterEdge(context, window, whole);
    int outer = OuterEdge(window.frameStyle, window.frameExStyle);
    if (InnerEdge(window.frameExStyle) != 0) {
        int caption = HasCaption(window.frameStyle) ? CaptionHeight : 0;
        // The client edge lies below the caption and inside the outer edge, the order in which
        // InsideEdges adds them up.
        RECT inner{outer, outer + caption, whole.right - outer, whole.bottom - outer};
        Ring(context, inner, 0, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        Ring(context, inner, 1, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    }
    if (HasCaption(window.frameStyle))
        DrawCaption(dc, window, whole, outer);
    DrawWindowScrollBars(dc, window);
    FreeDeviceContext(dc);
}
