/*
 * Painting has two halves: marking and drawing. Invalidation only gathers areas, in each window's
 * update rectangle and in one shared rectangle for the bare screen. RunPaintCycle then fills the
 * bare screen, draws frames, sends WM_ERASEBKGND and WM_PAINT to parents before their children,
 * and presents the result. BeginPaint hands the update area to the window and validates it, which
 * keeps the next cycle from painting it again. Window procedures run in between and may destroy
 * windows, so these are looked up again by handle.
 */
#include "platform/user/Painting.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Screen.h"
#include "platform/user/WindowFrame.h"

namespace {

// The part of the screen no window covers that waits for the background colour.
RECT& BareScreenToPaint() {
    // Starts as the whole screen, so the first cycle fills everything no window covers.
    static RECT area = TheScreen().Bounds();
    return area;
}

void MarkClient(Window& window, const RECT& area, bool erase) {
    SIZE client = ClientSize(window);
    RECT r = Intersect(area, RECT{0, 0, client.cx, client.cy});
    if (IsEmptyRect(r))
        return;
    // There is one rectangle per window, so it grows to enclose both areas: (0,0,10,10) and
    // (90,90,100,100) give (0,0,100,100).
    window.update = Union(window.update, r);
    window.invalid = true;
    // Once asked for, erasing stays due until it is done; a later call without it does not cancel
    // it.
    window.erase = window.erase || erase;
}

void Validate(Window& window) {
    window.invalid = false;
    window.update = RECT{};
    // PaintWindow compares this count to learn whether BeginPaint ran. The invalid flag could not
    // tell, as a window may invalidate itself again while it paints.
    ++window.validations;
}

void PaintBareScreen() {
    RECT& area = BareScreenToPaint();
    if (IsEmptyRect(area))
        return;
    Region bare{area};
    area = RECT{};
    for (HWND handle : TopLevelWindows()) {
        Window* window = FindWindow(handle);
        // Visible windows paint their own area, so it is cut out and not filled with the
        // background first.
        if (window != nullptr && (window->style & WS_VISIBLE) != 0)
            Subtract(bare, WindowScreenRect(*window));
    }
    for (const RECT& piece : bare)
        TheScreen().Fill(piece, GetSysColor(COLOR_BACKGROUND));
}

void CollectShown(HWND handle, std::vector<HWND>& order) {
    Window* window = FindWindow(handle);
    // A hidden window keeps its whole subtree out, even children that have WS_VISIBLE.
    if (window == nullptr || (window->style & WS_VISIBLE) == 0)
        return;
    // The parent goes in before its children, so that they are drawn over it.
    order.push_back(handle);
    for (HWND child : window->children)
        CollectShown(child, order);
}

// The cycle's own WM_ERASEBKGND, with a context limited to the part that waits for painting.
void Erase(HWND handle) {
    Window* window = FindWindow(handle);
    // Cleared before the message, so a BeginPaint inside the handler does not erase again, and a
    // new request made there is kept.
    window->erase = false;
    HDC dc = MakeDeviceContext(handle, false);
    DeviceContext* context = FindDeviceContext(dc);
    context->paintClipped = true;
    context->paintClip = window->update;
    bool erased = SendMessageW(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
    FreeDeviceContext(dc);
    // The handler may have destroyed the window. An answer of 0 is kept for BeginPaint to report.
    if (Window* still = FindWindow(handle))
        still->eraseUnanswered = !erased;
}

} // namespace

void InvalidateScreenArea(const RECT& area) {
    RECT onScreen = Intersect(area, TheScreen().Bounds());
    if (IsEmptyRect(onScreen))
        return;
    // The area may include parts under windows; PaintBareScreen cuts these out later.
    BareScreenToPaint() = Union(BareScreenToPaint(), onScreen);
    for (HWND handle : WindowsInCreationOrder()) {
        Window* window = FindWindow(handle);
        if (window == nullptr || !IsShownOnScreen(*window) ||
            IsEmptyRect(Intersect(WindowScreenRect(*window), onScreen)))
            continue;
        window->frameInvalid = true;
        RECT client = ClientScreenRect(*window);
        // Moves the shared part into client coordinates. Area (100,100,200,200) and a client at
        // (150,120,400,300) share (150,120,200,200), which becomes (0,0,50,80). If only the frame
        // is touched, MarkClient gets an empty area and does nothing.
        MarkClient(*window, Offset(Intersect(onScreen, client), -client.left, -client.top), true);
    }
}

void ChangeVisibility(Window& window, bool shown) {
    if (((window.style & WS_VISIBLE) != 0) == shown)
        return;
    // The area is marked while the window still counts as shown; after the change IsShownOnScreen
    // would say no and the old picture would remain.
    if (!shown && IsShownOnScreen(window))
        InvalidateScreenArea(WindowScreenRect(window));
    // Flipping is enough, since the check above has made sure that the bit differs from what is
    // wanted.
    window.style ^= WS_VISIBLE;
    GeometryChanged();
    if (shown && IsShownOnScreen(window))
        InvalidateScreenArea(WindowScreenRect(window));
}

void PaintWindow(HWND handle) {
    Window* window = FindWindow(handle);
    if (window == nullptr || !IsShownOnScreen(*window))
        return;
    if (window->frameInvalid) {
        window->frameInvalid = false;
        DrawFrame(*window);
    }
    if (!window->invalid)
        return;
    if (window->erase)
        Erase(handle);
    // Counted after the erase, whose handler may also have validated or destroyed the window, so
    // that only WM_PAINT is judged.
    unsigned validations = FindWindow(handle) != nullptr ? FindWindow(handle)->validations : 0;
    SendMessageW(handle, WM_PAINT, 0, 0);
    // A procedure that never calls BeginPaint would be asked to paint for ever; it counts as painted.
    window = FindWindow(handle);
    if (window != nullptr && window->validations == validations)
        Validate(*window);
}

void RunPaintCycle() {
    PaintBareScreen();
    // The order is fixed before any procedure runs. Windows destroyed on the way are skipped by
    // PaintWindow, and new ones wait for the next cycle.
    std::vector<HWND> order;
    for (HWND handle : std::vector<HWND>(TopLevelWindows()))
        CollectShown(handle, order);
    for (HWND handle : order)
        PaintWindow(handle);
    PresentScreen();
}

BOOL WINAPI InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    if (handle == nullptr) {
        // Here the rectangle and the erase flag are ignored: everything is marked and erased.
        InvalidateScreenArea(TheScreen().Bounds());
        return TRUE;
    }
    Window* window = FindWindow(handle);
    if (window == nullptr)
        return FALSE;
    SIZE client = ClientSize(*window);
    MarkClient(*window, rect != nullptr ? *rect : RECT{0, 0, client.cx, client.cy}, erase != FALSE);
    return TRUE;
}

BOOL WINAPI UpdateWindow(HWND window) {
    if (FindWindow(window) == nullptr)
        return FALSE;
    // Paints this window at once, without its children; PresentScreen is left to the next paint
    // cycle.
    PaintWindow(window);
    return TRUE;
}

HDC WINAPI BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    Window* window = FindWindow(handle);
    if (window == nullptr || paint == nullptr)
        return nullptr;
    HDC dc = MakeDeviceContext(handle, false);
    DeviceContext* context = FindDeviceContext(dc);
    context->paintClipped = true;
    // Copied now, because Validate below empties the window's update area while the caller still
    // paints with this clip.
    context->paintClip = window->update;
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = window->update;
    // PaintWindow normally erases before WM_PAINT; this catches a BeginPaint called outside it or
    // an erase requested since.
    if (window->erase)
        Erase(handle);
    window = FindWindow(handle);
    // The erase handler destroyed the window; the context is still returned so that EndPaint can
    // free it.
    if (window == nullptr)
        return dc;
    paint->fErase = window->eraseUnanswered ? TRUE : FALSE;
    Validate(*window);
    return dc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* paint) {
    // The context in the structure identifies the painting, so the window handle is not needed and
    // the window may already be gone.
    if (paint == nullptr || FindDeviceContext(paint->hdc) == nullptr)
        return FALSE;
    FreeDeviceContext(paint->hdc);
    return TRUE;
}
