// The layout of a scroll bar (two arrow buttons, the track and the thumb) from its range, page and
// position; shared by the scroll bar control and the list box's own bar.
#pragma once

#include "platform/WinUser.h"

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollRange {
    int min = 0;
    int max = 0;
    int page = 0; // 0: a thumb of fixed size
    int pos = 0;
    // The highest position the thumb can reach: the last page ends at max.
    int MaxPos() const;
    // Brings the page and the position back inside the range.
    void KeepInside();
};

// SetScrollInfo and GetScrollInfo on a range, for the scroll bar control and a window's own bars alike.
// False when the record is not a SCROLLINFO or asks for nothing.
bool ApplyScrollInfo(ScrollRange& range, const SCROLLINFO* info);
BOOL ReadScrollInfo(const ScrollRange& range, int trackPos, SCROLLINFO* info);

struct ScrollLayout {
    bool vertical = true;
    RECT lineUp{};
    RECT lineDown{};
    RECT thumb{}; // empty when the range leaves nothing to scroll
    int trackStart = 0;
    int trackLength = 0;
    int thumbLength = 0;
};

ScrollLayout LayOutScrollBar(const RECT& bar, bool vertical, const ScrollRange& range);
ScrollPart HitScrollBar(const ScrollLayout& layout, POINT point);
// The position that puts the thumb's leading edge at the given pixel along the bar.
int ScrollPositionAt(const ScrollLayout& layout, const ScrollRange& range, int thumbStart);
// The track in the given brush, the arrow buttons and the thumb; `pressed` shows that part pushed in.
void PaintScrollBar(HDC dc, const RECT& bar, const ScrollLayout& layout, HBRUSH track, ScrollPart pressed);
