/*
 * Places, draws and tracks a window's own scroll bars, and answers the scroll calls for them. A
 * press fills one shared tracking record, and pointer events then go through it until the release
 * or until tracking is stopped. Drawing and hit testing build their layouts from the same
 * rectangle and the same shown range, so a press meets what is on the screen. A drag moves only
 * the tracked position; the window's stored position changes when the program sets it, usually in
 * answer to the scroll messages.
 */
#include "platform/user/WindowScrollBar.h"

#include "platform/user/WindowFrame.h"

#include <algorithm>

namespace {

// One press at a time: a null window means that nothing is tracked, and the other fields count
// only while it is set.
struct Tracking {
    HWND window = nullptr;
    int bar = SB_VERT;
    ScrollPart part = ScrollPart::None;
    int grabOffset = 0; // the pointer's distance from the thumb's leading edge
    int trackPos = 0;   // where the dragged thumb is
};

Tracking& Tracked() {
    static Tracking tracking;
    return tracking;
}

DWORD BarStyle(int bar) {
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

ScrollRange& RangeOf(Window& window, int bar) {
    return bar == SB_VERT ? window.verticalBar : window.horizontalBar;
}

const ScrollRange& RangeOf(const Window& window, int bar) {
    return bar == SB_VERT ? window.verticalBar : window.horizontalBar;
}

// The range as it is drawn: the dragged thumb shows where the pointer has it.
ScrollRange ShownRange(const Window& window, int bar) {
    // Works on a copy, so that a drag never alters the position the program has set.
    ScrollRange range = RangeOf(window, bar);
    const Tracking& tracking = Tracked();
    if (tracking.window == window.handle && tracking.bar == bar && tracking.part == ScrollPart::Thumb)
        range.pos = tracking.trackPos;
    return range;
}

// The bar's rectangle is in window coordinates; shifting it by the window's screen corner lets
// pointer positions be compared with the layout directly.
ScrollLayout ScreenLayout(const Window& window, int bar) {
    RECT whole = WindowScreenRect(window);
    RECT area = Offset(WindowScrollBarRect(window, bar), whole.left, whole.top);
    return LayOutScrollBar(area, bar == SB_VERT, ShownRange(window, bar));
}

// The position travels in the high word of wParam and keeps only 16 bits: 70000 arrives as 4464. A
// handler that needs the full value asks GetScrollInfo during the drag.
void Report(HWND window, int bar, WORD code, int position) {
    SendMessageW(window, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, position), 0);
}

// Only marks the frame; nothing is drawn here. The look-up makes a window destroyed in the
// meantime harmless.
void Redraw(HWND handle) {
    if (Window* window = FindWindow(handle))
        window->frameInvalid = true;
}

Window* BarWindow(HWND handle, int bar) {
    Window* window = FindWindow(handle);
    return window != nullptr && (bar == SB_VERT || bar == SB_HORZ) ? window : nullptr;
}

} // namespace

// Goes by the style the frame was laid out for, so a WS_VSCROLL set later has no bar until
// SWP_FRAMECHANGED.
RECT WindowScrollBarRect(const Window& window, int bar) {
    if ((window.frameStyle & BarStyle(bar)) == 0)
        return RECT{};
    RECT edges = InsideEdges(window);
    int width = window.rect.right - window.rect.left;
    int height = window.rect.bottom - window.rect.top;
    // The right and bottom edges are widths counted from the far sides. The clamping keeps a
    // window smaller than its edges from giving an inverted rectangle.
    RECT inside{edges.left, edges.top, std::max(edges.left, width - edges.right),
                std::max(edges.top, height - edges.bottom)};
    // With both bars each stops short of the corner they would share. A 200 by 100 window with
    // edges of 2 has the vertical bar at {181, 2, 198, 81} and the horizontal one at {2, 81, 181,
    // 98}.
    bool both = (window.frameStyle & (WS_VSCROLL | WS_HSCROLL)) == (WS_VSCROLL | WS_HSCROLL);
    if (bar == SB_VERT) {
        int bottom = both ? std::max(inside.top, inside.bottom - WindowScrollBarSize) : inside.bottom;
        return RECT{std::max(inside.left, inside.right - WindowScrollBarSize), inside.top, inside.right,
                    bottom};
    }
    int right = both ? std::max(inside.left, inside.right - WindowScrollBarSize) : inside.right;
    return RECT{inside.left, std::max(inside.top, inside.bottom - WindowScrollBarSize), right, inside.bottom};
}

void DrawWindowScrollBars(HDC windowDC, const Window& window) {
    const Tracking& tracking = Tracked();
    for (int bar : {SB_VERT, SB_HORZ}) {
        RECT area = WindowScrollBarRect(window, bar);
        if (IsEmptyRect(area))
            continue;
        ScrollPart pressed =
            tracking.window == window.handle && tracking.bar == bar ? tracking.part : ScrollPart::None;
        PaintScrollBar(windowDC, area, LayOutScrollBar(area, bar == SB_VERT, ShownRange(window, bar)),
                       nullptr, pressed);
    }
}

void StartScrollBarTracking(HWND handle, LRESULT hit, POINT point) {
    Window* window = FindWindow(handle);
    if (window == nullptr || (hit != HTVSCROLL && hit != HTHSCROLL))
        return;
    int bar = hit == HTVSCROLL ? SB_VERT : SB_HORZ;
    ScrollLayout layout = ScreenLayout(*window, bar);
    ScrollPart part = HitScrollBar(layout, point);
    if (part == ScrollPart::None)
        return;
    // Recorded before the first message, so that a handler which hides or destroys the window can
    // still end the tracking. The thumb starts at the stored position, which a release without a
    // move then reports.
    Tracked() = Tracking{handle, bar, part, 0, RangeOf(*window, bar).pos};
    Redraw(handle);
    switch (part) {
    case ScrollPart::LineUp:
        Report(handle, bar, SB_LINEUP, 0);
        break;
    case ScrollPart::LineDown:
        Report(handle, bar, SB_LINEDOWN, 0);
        break;
    case ScrollPart::PageUp:
        Report(handle, bar, SB_PAGEUP, 0);
        break;
    case ScrollPart::PageDown:
        Report(handle, bar, SB_PAGEDOWN, 0);
        break;
    case ScrollPart::Thumb:
        // Keeps the thumb from jumping to the pointer: pressed at 58 with its edge at 50, the
        // offset is 8, and a pointer at 78 later puts the edge at 70.
        Tracked().grabOffset = layout.vertical ? point.y - layout.thumb.top : point.x - layout.thumb.left;
        break;
    case ScrollPart::None:
        break;
    }
}

bool TrackScrollBar(const InputEvent& event) {
    Tracking& tracking = Tracked();
    if (tracking.window == nullptr)
        return false;
    Window* window = FindWindow(tracking.window);
    // The window went away during the press; the record is dropped and the event is left to
    // others.
    if (window == nullptr) {
        tracking = Tracking{};
        return false;
    }
    if (event.kind == InputEvent::Kind::PointerMove && tracking.part == ScrollPart::Thumb) {
        ScrollLayout layout = ScreenLayout(*window, tracking.bar);
        int along = layout.vertical ? event.y : event.x;
        int position = ScrollPositionAt(layout, RangeOf(*window, tracking.bar), along - tracking.grabOffset);
        // Several pixels can map to one position, so the window hears only of real changes. The
        // new position is stored before the report, and the handler can read it through
        // GetScrollInfo.
        if (position != tracking.trackPos) {
            tracking.trackPos = position;
            Redraw(tracking.window);
            Report(tracking.window, tracking.bar, SB_THUMBTRACK, position);
        }
    } else if (event.kind == InputEvent::Kind::PointerUp) {
        // Tracking ends before the messages are sent, so their handlers see no press in progress.
        // The thumb is then drawn at the stored position again and falls back unless the handler
        // sets a new one.
        Tracking ended = tracking;
        tracking = Tracking{};
        Redraw(ended.window);
        if (ended.part == ScrollPart::Thumb)
            Report(ended.window, ended.bar, SB_THUMBPOSITION, ended.trackPos);
        Report(ended.window, ended.bar, SB_ENDSCROLL, 0);
    }
    // Moves over a pressed arrow or track do nothing, yet they are still taken.
    return true;
}

// The ancestor walk needs the windows to be in the tree still, so this has to be called before
// they are removed.
void StopScrollBarTracking(HWND window) {
    if (window == nullptr || IsDescendantOrSelf(Tracked().window, window))
        Tracked() = Tracking{};
}

// The window's own bars here; a scroll bar control (SB_CTL) answers for itself.
int WINAPI SetScrollInfo(HWND handle, int bar, LPCSCROLLINFO info, BOOL redraw) {
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageW(handle, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw != FALSE),
                                             reinterpret_cast<LPARAM>(info)));
    Window* window = BarWindow(handle, bar);
    if (window == nullptr)
        return 0;
    ScrollRange& range = RangeOf(*window, bar);
    if (ApplyScrollInfo(range, info) && redraw)
        window->frameInvalid = true;
    return range.pos;
}

BOOL WINAPI GetScrollInfo(HWND handle, int bar, LPSCROLLINFO info) {
    if (bar == SB_CTL)
        return static_cast<BOOL>(SendMessageW(handle, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    Window* window = BarWindow(handle, bar);
    if (window == nullptr)
        return FALSE;
    // Passes the stored range and, separately, the position shown, which differs from the stored
    // one only while this thumb is dragged.
    return ReadScrollInfo(RangeOf(*window, bar), ShownRange(*window, bar).pos, info);
}

int WINAPI SetScrollPos(HWND handle, int bar, int pos, BOOL redraw) {
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageW(handle, SBM_SETPOS, static_cast<WPARAM>(pos), redraw != FALSE));
    Window* window = BarWindow(handle, bar);
    if (window == nullptr)
        return 0;
    ScrollRange& range = RangeOf(*window, bar);
    // The result is the position before the call, unlike SetScrollInfo, which returns the one in
    // force afterwards.
    int previous = range.pos;
    range.pos = pos;
    range.KeepInside();
    if (redraw)
        window->frameInvalid = true;
    return previous;
}

int WINAPI GetScrollPos(HWND handle, int bar) {
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageW(handle, SBM_GETPOS, 0, 0));
    Window* window = BarWindow(handle, bar);
    return window != nullptr ? RangeOf(*window, bar).pos : 0;
}
