/*
 * Paints control parts out of solid rectangles: frames, edges and arrows all end in FillColor, and
 * backgrounds do too when the parent supplies no brush. The edges nest one-pixel frames, each
 * inset by one from the last. Two scope classes put a font into a DC and restore the earlier one
 * when they go, and the text measures work with whatever font the DC holds at that moment.
 */
#include "platform/controls/ControlPaint.h"

#include <algorithm>

HBRUSH ParentBrush(HWND control, HDC dc, UINT ctlColorMessage) {
    return reinterpret_cast<HBRUSH>(SendMessageW(GetParent(control), ctlColorMessage,
                                                 reinterpret_cast<WPARAM>(dc),
                                                 reinterpret_cast<LPARAM>(control)));
}

void PaintControlBackground(HWND control, HDC dc, const RECT& rect, UINT ctlColorMessage, int fallbackIndex) {
    // The brush remains the parent's, so it is used here but not deleted. The message is sent
    // before any filling, as its handler may also change the DC that the control goes on to draw
    // text with.
    HBRUSH brush = ParentBrush(control, dc, ctlColorMessage);
    if (brush)
        FillRect(dc, &rect, brush);
    else
        FillColor(dc, rect, GetSysColor(fallbackIndex));
}

void FillColor(HDC dc, const RECT& rect, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void DrawFrame(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
    // An empty or inverted rectangle draws nothing; without this test the one-pixel strips would
    // still appear outside it.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    FillColor(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
    FillColor(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
    // These two strips come last and so own the shared corners: the top right and bottom left
    // pixels take the bottomRight colour.
    FillColor(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    FillColor(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}

void DrawRaisedEdge(HDC dc, const RECT& rect, bool pushed) {
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    if (pushed) {
        DrawFrame(dc, rect, dark, light);
        RECT inner = InsetRect(rect, 1);
        // Both inner strips stop one pixel short, so the inner edge has no pixel in its top right
        // and bottom left corners.
        FillColor(dc, RECT{inner.left, inner.top, inner.right - 1, inner.top + 1}, shadow);
        FillColor(dc, RECT{inner.left, inner.top, inner.left + 1, inner.bottom - 1}, shadow);
    } else {
        DrawFrame(dc, rect, light, dark);
        RECT inner = InsetRect(rect, 1);
        FillColor(dc, RECT{inner.left, inner.bottom - 1, inner.right, inner.bottom}, shadow);
        FillColor(dc, RECT{inner.right - 1, inner.top, inner.right, inner.bottom}, shadow);
    }
}

void DrawSunkenEdge(HDC dc, const RECT& rect) {
    DrawFrame(dc, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawFrame(dc, InsetRect(rect, 1), GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
}

RECT InsetRect(RECT rect, int by) {
    return RECT{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

void DrawArrow(HDC dc, const RECT& rect, ArrowDirection direction, COLORREF color) {
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    bool vertical = direction == ArrowDirection::Up || direction == ArrowDirection::Down;
    // Rows run across the arrow's direction, one pixel at the tip and two wider each row after it.
    int across = vertical ? width : height;
    int along = vertical ? height : width;
    // The triangle is limited by both directions. An Up arrow in a 9 by 5 rectangle gets min(3, 5)
    // = 3 rows, 1, 3 and 5 pixels wide, at offsets -1, 0 and 1 from the centre. A rectangle too
    // small for that still gets one pixel.
    int rows = std::max(1, std::min((along + 1) / 2, (across + 1) / 2));
    int centreX = rect.left + width / 2;
    int centreY = rect.top + height / 2;
    for (int row = 0; row < rows; ++row) {
        int half = row;
        int offset = row - rows / 2;
        RECT line{};
        switch (direction) {
        case ArrowDirection::Up:
            line = RECT{centreX - half, centreY + offset, centreX + half + 1, centreY + offset + 1};
            break;
        case ArrowDirection::Down:
            // Down and Right subtract the offset, which puts row 0, the tip, at the far end
            // instead of the near one.
            line = RECT{centreX - half, centreY - offset, centreX + half + 1, centreY - offset + 1};
            break;
        case ArrowDirection::Left:
            line = RECT{centreX + offset, centreY - half, centreX + offset + 1, centreY + half + 1};
            break;
        case ArrowDirection::Right:
            line = RECT{centreX - offset, centreY - half, centreX - offset + 1, centreY + half + 1};
            break;
        }
        FillColor(dc, line, color);
    }
}

void DrawArrowButton(HDC dc, const RECT& rect, ArrowDirection direction, bool pushed) {
    FillColor(dc, rect, GetSysColor(COLOR_BTNFACE));
    DrawRaisedEdge(dc, rect, pushed);
    // A 17 by 17 button is inset by max(3, 17 / 4) = 4, which leaves 9 by 9 for the arrow and
    // gives it five rows.
    RECT glyph = InsetRect(rect, std::max(3, std::min(rect.right - rect.left, rect.bottom - rect.top) / 4));
    // The arrow moves one pixel right and down with the pressed face.
    if (pushed)
        glyph = RECT{glyph.left + 1, glyph.top + 1, glyph.right + 1, glyph.bottom + 1};
    DrawArrow(dc, glyph, direction, GetSysColor(COLOR_BTNTEXT));
}

SelectedFont::SelectedFont(HDC dc, HFONT font) : dc_(dc) {
    // With a null font previous_ stays null, which tells the destructor that there is nothing to
    // restore.
    if (font)
        previous_ = SelectObject(dc, font);
}

SelectedFont::~SelectedFont() {
    if (previous_)
        SelectObject(dc_, previous_);
}

MeasuringDC::MeasuringDC(HWND control, HFONT font) : control_(control), dc_(GetDC(control)) {
    if (font)
        previous_ = SelectObject(dc_, font);
}

MeasuringDC::~MeasuringDC() {
    // The old font has to go back while the DC is still held, so this comes before ReleaseDC.
    if (previous_)
        SelectObject(dc_, previous_);
    ReleaseDC(control_, dc_);
}

int TextWidth(HDC dc, const WCHAR* text, int count) {
    if (count <= 0)
        return 0;
    SIZE size{};
    GetTextExtentPoint32W(dc, text, count, &size);
    return size.cx;
}

int LineHeight(HDC dc) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // Callers divide by this height to turn pixels into lines, so a failed query that leaves the
    // metrics at zero must still give 1.
    return std::max<LONG>(1, metrics.tmHeight);
}
