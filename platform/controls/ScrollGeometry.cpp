/*
 * Converts a scroll range into the pixel rectangles of a bar and pointer positions back into
 * scroll positions, and paints the bar. A range is first brought into order by ApplyScrollInfo or
 * KeepInside; LayOutScrollBar then derives the arrows, track and thumb from it. Hit testing,
 * dragging and painting work from that layout, so it must be made from the same bar rectangle and
 * a current range. Nothing is stored here: the caller owns the range and any drag state.
 */
#include "platform/controls/ScrollGeometry.h"

#include "platform/controls/ControlPaint.h"

#include <algorithm>

namespace {

// Also the shortest track that gets a thumb: on anything shorter the bar is arrows and bare track.
constexpr int MinimumThumb = 8;

int Along(const ScrollLayout& layout, POINT point) {
    return layout.vertical ? point.y : point.x;
}

// from and to run along the bar, and the piece takes its full thickness, so the layout code needs
// no separate case for each direction.
RECT Span(const RECT& bar, bool vertical, int from, int to) {
    return vertical ? RECT{bar.left, from, bar.right, to} : RECT{from, bar.top, to, bar.bottom};
}

} // namespace

// The last position is the one that puts the end of the page on max: 0 to 99 with a page of 10
// ends at 90. A page of 0 or 1 leaves all positions up to max reachable, and the result never
// falls below min.
int ScrollRange::MaxPos() const {
    return std::max(min, max - std::max(page - 1, 0));
}

// The page is clamped first because MaxPos depends on it. Needs max not below min, or the bounds
// of the clamps would be reversed.
void ScrollRange::KeepInside() {
    page = std::clamp(page, 0, max - min + 1);
    pos = std::clamp(pos, min, MaxPos());
}

bool ApplyScrollInfo(ScrollRange& range, const SCROLLINFO* info) {
    if (info == nullptr || info->cbSize != sizeof(SCROLLINFO))
        return false;
    if (info->fMask & SIF_RANGE) {
        range.min = info->nMin;
        // A reversed range collapses to the single position nMin, which keeps the order KeepInside
        // needs.
        range.max = std::max(info->nMin, info->nMax);
    }
    // nPage is unsigned; capping it at the largest int keeps the cast from turning it negative.
    if (info->fMask & SIF_PAGE)
        range.page = static_cast<int>(std::min<UINT>(info->nPage, 0x7FFFFFFF));
    if (info->fMask & SIF_POS)
        range.pos = info->nPos;
    // Runs once all the fields are in, so a position sent along with a larger range is judged
    // against the new range. It also runs when only the page or the range changed, as that can
    // push the old position out.
    range.KeepInside();
    return true;
}

// Only the fields asked for in fMask are written; a mask that names none of them fails like a null
// or wrongly sized structure.
BOOL ReadScrollInfo(const ScrollRange& range, int trackPos, SCROLLINFO* info) {
    if (info == nullptr || info->cbSize != sizeof(SCROLLINFO) || (info->fMask & SIF_ALL) == 0)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = range.min;
        info->nMax = range.max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = static_cast<UINT>(range.page);
    if (info->fMask & SIF_POS)
        info->nPos = range.pos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = trackPos;
    return TRUE;
}

ScrollLayout LayOutScrollBar(const RECT& bar, bool vertical, const ScrollRange& range) {
    ScrollLayout layout;
    layout.vertical = vertical;
    int start = vertical ? bar.top : bar.left;
    int end = vertical ? bar.bottom : bar.right;
    int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    // The arrows are square until the bar gets too short, then share it: 30 long and 20 thick
    // gives two arrows of 15 and no track.
    int arrow = std::max(0, std::min(thickness, (end - start) / 2));
    layout.lineUp = Span(bar, vertical, start, start + arrow);
    layout.lineDown = Span(bar, vertical, end - arrow, end);
    layout.trackStart = start + arrow;
    layout.trackLength = std::max(0, end - start - 2 * arrow);
    int span = range.max - range.min + 1;
    // With nothing to scroll the thumb is left unset. Returning here also keeps the division by
    // MaxPos() - min from being one by zero and the thumb's clamp bounds in order.
    if (range.MaxPos() <= range.min || layout.trackLength < MinimumThumb)
        return layout;
    // The thumb covers the same share of the track as the page does of the range: a track of 100
    // with 0 to 99 and a page of 10 gives 10 pixels. Without a page the thumb is square.
    int thumb = range.page > 0
                    ? static_cast<int>(static_cast<long long>(layout.trackLength) * range.page / span)
                    : thickness;
    layout.thumbLength = std::clamp(thumb, MinimumThumb, layout.trackLength);
    int free = layout.trackLength - layout.thumbLength;
    // The thumb's free travel is spread over the reachable positions. With 90 pixels free and a
    // MaxPos of 90, position 45 puts the thumb 45 pixels into the track.
    int offset = static_cast<int>(static_cast<long long>(free) *
                                  (std::clamp(range.pos, range.min, range.MaxPos()) - range.min) /
                                  (range.MaxPos() - range.min));
    int thumbStart = layout.trackStart + offset;
    layout.thumb = Span(bar, vertical, thumbStart, thumbStart + layout.thumbLength);
    return layout;
}

ScrollPart HitScrollBar(const ScrollLayout& layout, POINT point) {
    if (PtInRect(&layout.lineUp, point))
        return ScrollPart::LineUp;
    if (PtInRect(&layout.lineDown, point))
        return ScrollPart::LineDown;
    // Without a thumb the track has no page areas either, so only the arrows respond.
    if (layout.thumbLength == 0)
        return ScrollPart::None;
    if (PtInRect(&layout.thumb, point))
        return ScrollPart::Thumb;
    int along = Along(layout, point);
    int thumbStart = layout.vertical ? layout.thumb.top : layout.thumb.left;
    if (along >= layout.trackStart && along < thumbStart)
        return ScrollPart::PageUp;
    if (along >= thumbStart + layout.thumbLength && along < layout.trackStart + layout.trackLength)
        return ScrollPart::PageDown;
    return ScrollPart::None;
}

// The reverse of the offset in LayOutScrollBar, rounded to the nearest position by adding half of
// free. With 40 pixels free and 90 steps, an offset of 10 gives (900 + 20) / 40 = 23. A thumb
// dragged past either end of the track stops at min or MaxPos().
int ScrollPositionAt(const ScrollLayout& layout, const ScrollRange& range, int thumbStart) {
    int free = layout.trackLength - layout.thumbLength;
    if (free <= 0)
        return range.min;
    int offset = std::clamp(thumbStart - layout.trackStart, 0, free);
    long long steps = static_cast<long long>(range.MaxPos() - range.min);
    return range.min + static_cast<int>((offset * steps + free / 2) / free);
}

void PaintScrollBar(HDC dc, const RECT& bar, const ScrollLayout& layout, HBRUSH track, ScrollPart pressed) {
    // The track is filled first and the thumb drawn over it; a null brush means the system's
    // scroll bar colour.
    RECT trackRect = Span(bar, layout.vertical, layout.trackStart, layout.trackStart + layout.trackLength);
    if (track)
        FillRect(dc, &trackRect, track);
    else
        FillColor(dc, trackRect, GetSysColor(COLOR_SCROLLBAR));
    DrawArrowButton(dc, layout.lineUp, layout.vertical ? ArrowDirection::Up : ArrowDirection::Left,
                    pressed == ScrollPart::LineUp);
    DrawArrowButton(dc, layout.lineDown, layout.vertical ? ArrowDirection::Down : ArrowDirection::Right,
                    pressed == ScrollPart::LineDown);
    if (layout.thumbLength > 0) {
        FillColor(dc, layout.thumb, GetSysColor(COLOR_BTNFACE));
        DrawRaisedEdge(dc, layout.thumb, false);
    }
}
