// "SCROLLBAR": a horizontal (SBS_HORZ) or vertical (SBS_VERT) scroll bar control, and the scroll functions
// for it (SB_CTL). The bar does not move itself: a press tells the parent WM_HSCROLL or WM_VSCROLL with the
// scroll code and the bar in lParam, and the parent sets the new position; only a dragged thumb follows
// the pointer until the release.
#include "platform/controls/ControlClass.h"
#include "platform/controls/ControlPaint.h"
#include "platform/controls/ScrollGeometry.h"

#include <algorithm>

namespace {

// pressed decides what the other fields mean: trackPos and grabOffset count only while it is
// Thumb. A drag leaves range.pos alone, so the parent's position and the dragged one can differ
// until the parent sets a new one.
struct ScrollBarState {
    ScrollRange range;
    ScrollPart pressed = ScrollPart::None;
    int trackPos = 0;   // where the dragged thumb is
    int grabOffset = 0; // the pointer's distance from the thumb's leading edge while it is dragged
};

bool IsVertical(HWND bar) {
    return (GetWindowLongW(bar, GWL_STYLE) & SBS_VERT) != 0;
}

// The range is a parameter rather than read from the state, so that Paint can lay out the bar with
// the dragged position in place of the stored one.
ScrollLayout Layout(HWND bar, const ScrollRange& range) {
    RECT client{};
    GetClientRect(bar, &client);
    return LayOutScrollBar(client, IsVertical(bar), range);
}

// The call waits for the parent, which may set a new position on this bar before it returns;
// callers therefore update pressed and trackPos first. The position shares wParam with the code,
// so only its low 16 bits arrive; during a drag GetInfo gives the whole value.
void Report(HWND bar, WORD code, int position) {
    SendMessageW(GetParent(bar), IsVertical(bar) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, position),
                 reinterpret_cast<LPARAM>(bar));
}

// Info that ApplyScrollInfo refuses changes nothing and repaints nothing. Either way the answer is
// the position now in force, which may have been clamped.
LRESULT SetInfo(HWND bar, ScrollBarState* state, const SCROLLINFO* info, bool redraw) {
    if (!ApplyScrollInfo(state->range, info))
        return state->range.pos;
    if (redraw)
        InvalidateRect(bar, nullptr, TRUE);
    return state->range.pos;
}

// Outside a drag the track position is the same as the normal one.
LRESULT GetInfo(const ScrollBarState* state, SCROLLINFO* info) {
    return ReadScrollInfo(state->range,
                          state->pressed == ScrollPart::Thumb ? state->trackPos : state->range.pos, info);
}

// The answer is the position before the call, not the clamped new one. In a range of 0 to 99 with
// a page of 10, setting 95 stores 90.
LRESULT SetPosition(HWND bar, ScrollBarState* state, int position, bool redraw) {
    int previous = state->range.pos;
    state->range.pos = position;
    state->range.KeepInside();
    if (redraw)
        InvalidateRect(bar, nullptr, TRUE);
    return previous;
}

void PointerDown(HWND bar, ScrollBarState* state, POINT point) {
    ScrollLayout layout = Layout(bar, state->range);
    ScrollPart part = HitScrollBar(layout, point);
    // Without a part there is no capture and pressed stays None, so the release that follows is
    // ignored too.
    if (part == ScrollPart::None)
        return;
    state->pressed = part;
    SetCapture(bar);
    InvalidateRect(bar, nullptr, TRUE);
    switch (part) {
    case ScrollPart::LineUp:
        Report(bar, SB_LINEUP, 0);
        break;
    case ScrollPart::LineDown:
        Report(bar, SB_LINEDOWN, 0);
        break;
    case ScrollPart::PageUp:
        Report(bar, SB_PAGEUP, 0);
        break;
    case ScrollPart::PageDown:
        Report(bar, SB_PAGEDOWN, 0);
        break;
    case ScrollPart::Thumb:
        // Starting from the current position means that DragThumb reports nothing until the
        // pointer has moved far enough to change it.
        state->trackPos = state->range.pos;
        // A press at 46 on a thumb starting at 40 keeps an offset of 6, which DragThumb subtracts;
        // without it the thumb's edge would jump to the pointer.
        state->grabOffset = (layout.vertical ? point.y - layout.thumb.top : point.x - layout.thumb.left);
        break;
    case ScrollPart::None:
        break;
    }
}

void DragThumb(HWND bar, ScrollBarState* state, POINT point) {
    // The stored position moves the thumb in this layout but not its length or the track, which
    // are what ScrollPositionAt uses, so the parent may update the position mid-drag without
    // disturbing the drag.
    ScrollLayout layout = Layout(bar, state->range);
    int along = layout.vertical ? point.y : point.x;
    int position = ScrollPositionAt(layout, state->range, along - state->grabOffset);
    // Several pixels can map to one position; the parent hears only of real changes.
    if (position == state->trackPos)
        return;
    state->trackPos = position;
    InvalidateRect(bar, nullptr, TRUE);
    Report(bar, SB_THUMBTRACK, position);
}

// The part is copied first because ReleaseCapture sends WM_CAPTURECHANGED, which clears pressed.
// When the capture was lost earlier, pressed is already None and the release reports nothing.
void PointerUp(HWND bar, ScrollBarState* state) {
    ScrollPart part = state->pressed;
    if (part == ScrollPart::None)
        return;
    state->pressed = ScrollPart::None;
    ReleaseCapture();
    InvalidateRect(bar, nullptr, TRUE);
    // The final thumb position goes out before SB_ENDSCROLL, which closes each press that is
    // released here, whatever the part.
    if (part == ScrollPart::Thumb)
        Report(bar, SB_THUMBPOSITION, state->trackPos);
    Report(bar, SB_ENDSCROLL, 0);
}

void Paint(HWND bar, const ScrollBarState* state) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(bar, &paint);
    RECT client{};
    GetClientRect(bar, &client);
    // A copy, so that showing the dragged thumb does not change the position the parent set.
    ScrollRange shown = state->range;
    if (state->pressed == ScrollPart::Thumb)
        shown.pos = state->trackPos;
    PaintScrollBar(dc, client, Layout(bar, shown), ParentBrush(bar, dc, WM_CTLCOLORSCROLLBAR),
                   state->pressed);
    EndPaint(bar, &paint);
}

LRESULT CALLBACK ScrollBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        CreateControlState<ScrollBarState>(bar);
        return DefWindowProcW(bar, message, wParam, lParam);
    }
    auto* state = ControlState<ScrollBarState>(bar);
    if (!state)
        return DefWindowProcW(bar, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        DestroyControlState<ScrollBarState>(bar);
        break;
    case WM_PAINT:
        Paint(bar, state);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: // a quick second tap steps again
        PointerDown(bar, state, MousePoint(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (state->pressed == ScrollPart::Thumb)
            DragThumb(bar, state, MousePoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        PointerUp(bar, state);
        return 0;
    case WM_CAPTURECHANGED:
        // Ends a drag: later moves are ignored, and painting and GetInfo use range.pos again.
        state->pressed = ScrollPart::None;
        return 0;
    case SBM_SETSCROLLINFO:
        return SetInfo(bar, state, reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
    case SBM_GETSCROLLINFO:
        return GetInfo(state, reinterpret_cast<SCROLLINFO*>(lParam));
    case SBM_SETPOS:
        return SetPosition(bar, state, static_cast<int>(wParam), lParam != 0);
    case SBM_GETPOS:
        return state->range.pos;
    }
    return DefWindowProcW(bar, message, wParam, lParam);
}

} // namespace

void RegisterScrollBarClass() {
    // The arrows and the thumb depend on the window's size, so a change of width or height has to
    // repaint the whole bar.
    RegisterControlClass(u"SCROLLBAR", ScrollBarProc, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
}
