// Drawing shared by the standard controls: the background the parent chooses, 3-D edges, arrows and text
// measures, all through the layer's GDI calls.
#pragma once

#include "platform/WinGdi.h"
#include "platform/WinUser.h"

// The brush the parent chooses for the control with the given WM_CTLCOLOR* message; may be null.
HBRUSH ParentBrush(HWND control, HDC dc, UINT ctlColorMessage);
// Asks the parent for the control's brush with the given WM_CTLCOLOR* message (the handler may set the
// DC's text colour and background mode) and fills the rectangle with it; a parent that answers with no
// brush gets the system colour the platform uses for that kind of control.
void PaintControlBackground(HWND control, HDC dc, const RECT& rect, UINT ctlColorMessage, int fallbackIndex);

void FillColor(HDC dc, const RECT& rect, COLORREF color);
// A one-pixel frame: top and left lines in one colour, bottom and right in the other.
void DrawFrame(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
// Two-pixel 3-D edge, light at the top left when raised; swapped when pushed in.
void DrawRaisedEdge(HDC dc, const RECT& rect, bool pushed);
void DrawSunkenEdge(HDC dc, const RECT& rect);
RECT InsetRect(RECT rect, int by);

enum class ArrowDirection { Up, Down, Left, Right };
// A small filled triangle centred in the rectangle.
void DrawArrow(HDC dc, const RECT& rect, ArrowDirection direction, COLORREF color);
// A raised face in the button colour with an arrow on it: the arrow buttons of scroll bars and up-downs.
void DrawArrowButton(HDC dc, const RECT& rect, ArrowDirection direction, bool pushed);

// Selects a control's font into a DC for as long as it lives; a null font leaves the DC's system font.
class SelectedFont {
public:
    SelectedFont(HDC dc, HFONT font);
    ~SelectedFont();
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};

// A DC of a control with its font selected, for measuring text outside the paint cycle.
class MeasuringDC {
public:
    MeasuringDC(HWND control, HFONT font);
    ~MeasuringDC();
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND control_;
    HDC dc_;
    HGDIOBJ previous_ = nullptr;
};

int TextWidth(HDC dc, const WCHAR* text, int count);
// The height of a line of text in the DC's font (never less than 1).
int LineHeight(HDC dc);
