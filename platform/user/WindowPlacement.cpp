// Where windows are, how they are stacked, whether they are shown.
#include "platform/user/Input.h"
#include "platform/user/Painting.h"
#include "platform/user/WindowFrame.h"
#include "platform/user/WindowTree.h"

#include <algorithm>

namespace {

// Places the window in its siblings' stacking order the platform's way: HWND_TOP on top, HWND_BOTTOM at
// the bottom, a sibling's handle just below that sibling. True when the order changed.
bool Restack(const Window& window, HWND insertAfter) {
    // This is the live list, ordered bottom to top and edited in place; the copy taken next only
    // serves to tell whether the order really changed.
    std::vector<HWND>& siblings = SiblingsOf(window);
    std::vector<HWND> before = siblings;
    // Taken out before the search, so that a window told to go after itself finds nothing and
    // lands on top.
    std::erase(siblings, window.handle);
    auto at = std::find(siblings.begin(), siblings.end(), insertAfter);
    // The front of the list is the bottom, and inserting at a sibling's place pushes that sibling
    // up: with [A, B, C], placing C after B gives [A, C, B]. A handle that is no sibling is
    // treated like HWND_TOP.
    if (insertAfter == HWND_BOTTOM)
        siblings.insert(siblings.begin(), window.handle);
    else if (insertAfter != HWND_TOP && at != siblings.end())
        siblings.insert(at, window.handle);
    else
        siblings.push_back(window.handle);
    return siblings != before;
}

// The move comes first and the size is measured from the moved corner: {10, 10, 110, 60} moved to
// 30, 20 becomes {30, 20, 130, 70}, and a size of 50 by -5 then gives {30, 20, 80, 20}.
RECT NewRect(const Window& window, int x, int y, int cx, int cy, UINT flags) {
    RECT r = window.rect;
    if ((flags & SWP_NOMOVE) == 0)
        r = Offset(r, x - r.left, y - r.top);
    if ((flags & SWP_NOSIZE) == 0) {
        r.right = r.left + std::max(0, cx);
        r.bottom = r.top + std::max(0, cy);
    }
    return r;
}

// Reads everything it needs before the first message, because a WM_MOVE handler may destroy the
// window; after that only the handle is used.
void ReportPlacement(HWND handle, SIZE oldClient, POINT oldOrigin) {
    Window* window = FindWindow(handle);
    if (window == nullptr)
        return;
    SIZE client = ClientSize(*window);
    RECT insets = FrameInsets(*window);
    POINT origin{window->rect.left + insets.left, window->rect.top + insets.top};
    // A placement change reports the move before the size, as the platform does.
    if (origin.x != oldOrigin.x || origin.y != oldOrigin.y)
        SendMessageW(handle, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    if (client.cx != oldClient.cx || client.cy != oldClient.cy)
        SendMessageW(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx, client.cy));
}

POINT ClientOrigin(const Window& window) {
    RECT insets = FrameInsets(window);
    return POINT{window.rect.left + insets.left, window.rect.top + insets.top};
}

} // namespace

BOOL WINAPI SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* window = FindWindow(handle);
    if (window == nullptr)
        return FALSE;
    // The old placement is kept before anything changes: the screen area to repaint, and the
    // client size and origin that ReportPlacement compares with.
    RECT oldScreen = WindowScreenRect(*window);
    SIZE oldClient = ClientSize(*window);
    POINT oldOrigin = ClientOrigin(*window);
    RECT rect = NewRect(*window, x, y, cx, cy, flags);
    bool changed = !SameRect(rect, window->rect) || (flags & SWP_FRAMECHANGED) != 0;
    // Has to come before GeometryChanged, so that the rectangles computed afterwards use the new
    // frame.
    if ((flags & SWP_FRAMECHANGED) != 0) {
        window->frameStyle = window->style;
        window->frameExStyle = window->exStyle;
    }
    if ((flags & SWP_NOZORDER) == 0 && Restack(*window, insertAfter))
        changed = true;
    window->rect = rect;
    // Makes the cached screen rectangles stale; without it WindowScreenRect below could still
    // return the old place.
    GeometryChanged();
    if (changed && (flags & SWP_NOREDRAW) == 0 && IsShownOnScreen(*window)) {
        InvalidateScreenArea(oldScreen);
        InvalidateScreenArea(WindowScreenRect(*window));
    }
    if ((flags & SWP_SHOWWINDOW) != 0)
        ChangeVisibility(*window, true);
    else if ((flags & SWP_HIDEWINDOW) != 0)
        ChangeVisibility(*window, false);
    // Noted before the messages go out, because their handlers may destroy the window and leave
    // the pointer dangling.
    bool topLevelShown = window->parent == nullptr && IsShownOnScreen(*window);
    ReportPlacement(handle, oldClient, oldOrigin);
    if ((flags & SWP_NOACTIVATE) == 0 && topLevelShown)
        ActivateWindow(handle, WA_ACTIVE);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    // SWP_NOZORDER skips the restacking, so the HWND_TOP passed below has no effect.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW));
    return SetWindowPos(window, HWND_TOP, x, y, width, height, flags);
}

// Returns whether the window was visible before, not whether the call succeeded. Every command
// except SW_HIDE shows the window.
BOOL WINAPI ShowWindow(HWND handle, int command) {
    Window* window = FindWindow(handle);
    if (window == nullptr)
        return FALSE;
    bool wasVisible = (window->style & WS_VISIBLE) != 0;
    bool show = command != SW_HIDE;
    if (show != wasVisible) {
        SendMessageW(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        // The WM_SHOWWINDOW handler may have destroyed the window, so the record is looked up
        // again.
        window = FindWindow(handle);
        if (window == nullptr)
            return wasVisible ? TRUE : FALSE;
        ChangeVisibility(*window, show);
    }
    // Hiding releases the input even if the window was hidden already. A command such as SW_SHOWNA
    // shows without activating.
    if (!show)
        ReleaseInputOf(handle);
    else if (window->parent == nullptr && (command == SW_SHOW || command == SW_SHOWNORMAL))
        ActivateWindow(handle, WA_ACTIVE);
    return wasVisible ? TRUE : FALSE;
}

BOOL WINAPI GetWindowRect(HWND handle, LPRECT rect) {
    Window* window = FindWindow(handle);
    if (window == nullptr || rect == nullptr)
        return FALSE;
    *rect = WindowScreenRect(*window);
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND handle, LPRECT rect) {
    Window* window = FindWindow(handle);
    if (window == nullptr || rect == nullptr)
        return FALSE;
    SIZE client = ClientSize(*window);
    *rect = RECT{0, 0, client.cx, client.cy};
    return TRUE;
}

// Adds the client area's screen corner: with the corner at 104, 122 the point 10, 5 becomes 114,
// 127. ScreenToClient subtracts the same corner.
BOOL WINAPI ClientToScreen(HWND handle, LPPOINT point) {
    Window* window = FindWindow(handle);
    if (window == nullptr || point == nullptr)
        return FALSE;
    RECT client = ClientScreenRect(*window);
    point->x += client.left;
    point->y += client.top;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND handle, LPPOINT point) {
    Window* window = FindWindow(handle);
    if (window == nullptr || point == nullptr)
        return FALSE;
    RECT client = ClientScreenRect(*window);
    point->x -= client.left;
    point->y -= client.top;
    return TRUE;
}
