// Rectangle arithmetic for the window layer, and a region as a list of disjoint rectangles: what is left of
// a window's area once the windows above it are cut away.
#pragma once

#include "platform/WinTypes.h"

#include <vector>

inline bool IsEmptyRect(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}
inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
RECT Intersect(const RECT& a, const RECT& b);
// The smallest rectangle holding both; an empty rectangle adds nothing.
RECT Union(const RECT& a, const RECT& b);
RECT Offset(const RECT& r, int dx, int dy);
inline bool Contains(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

using Region = std::vector<RECT>;

// Removes `hole` from every rectangle of the region; the pieces stay disjoint.
void Subtract(Region& region, const RECT& hole);
void IntersectRegion(Region& region, const RECT& bounds);
