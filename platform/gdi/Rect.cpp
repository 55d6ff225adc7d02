/*
 * Computes with half-open rectangles, whose right and bottom edges lie outside, so neighbours can
 * share an edge without overlapping. The region functions build a fresh list piece by piece and
 * swap it in at the end, so a rectangle wholly covered by a hole vanishes from the region.
 */
#include "platform/gdi/Rect.h"

#include "platform/WinUser.h"

#include <algorithm>

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Rectangles that miss each other give crossed edges: columns 0 to 10 and 20 to 30 give left
    // 20 and right 10. They become one fixed empty value.
    if (IsEmptyRect(r))
        return RECT{0, 0, 0, 0};
    return r;
}

RECT Union(const RECT& a, const RECT& b) {
    if (IsEmptyRect(a))
        return b;
    if (IsEmptyRect(b))
        return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT Offset(const RECT& r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

namespace {

// Appends the up to four parts of `piece` that lie outside `hole`: the bands above and below, then the
// parts left and right of it within the hole's rows.
void AppendOutside(Region& out, const RECT& piece, const RECT& hole) {
    RECT cut = Intersect(piece, hole);
    if (IsEmptyRect(cut)) {
        out.push_back(piece);
        return;
    }
    auto add = [&out](RECT r) {
        if (!IsEmptyRect(r))
            out.push_back(r);
    };
    // Cutting {2,3,5,6} from {0,0,10,10} leaves {0,0,10,3}, {0,6,10,10}, {0,3,2,6} and {5,3,10,6}.
    // If the side parts ran the full height, the corners would be covered twice.
    add(RECT{piece.left, piece.top, piece.right, cut.top});
    add(RECT{piece.left, cut.bottom, piece.right, piece.bottom});
    add(RECT{piece.left, cut.top, cut.left, cut.bottom});
    add(RECT{cut.right, cut.top, piece.right, cut.bottom});
}

} // namespace

void Subtract(Region& region, const RECT& hole) {
    if (IsEmptyRect(hole))
        return;
    Region out;
    for (const RECT& piece : region)
        AppendOutside(out, piece, hole);
    region.swap(out);
}

void IntersectRegion(Region& region, const RECT& bounds) {
    Region out;
    for (const RECT& piece : region) {
        RECT r = Intersect(piece, bounds);
        if (!IsEmptyRect(r))
            out.push_back(r);
    }
    region.swap(out);
}

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (rect == nullptr)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL WINAPI PtInRect(const RECT* rect, POINT point) {
    return rect != nullptr && Contains(*rect, point.x, point.y) ? TRUE : FALSE;
}
