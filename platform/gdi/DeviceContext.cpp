/*
 * Keeps the device contexts in one handle table and turns drawing in a context's coordinates into
 * fills and reads on the shared screen. A call resolves its handle first and fails when the table
 * does not know it. Drawing then takes the context's origin and clip, which are worked out again
 * only when the geometry generation has moved on. Colours, modes and selected objects are plain
 * state that a setter swaps for the previous value.
 */
#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Screen.h"
#include "platform/kernel/HandleTable.h"
#include "platform/user/WindowTree.h"

namespace {

HandleTable<DeviceContext>& Contexts() {
    static HandleTable<DeviceContext> contexts;
    return contexts;
}

} // namespace

// Origin and clip are reset first, so a window that no longer exists leaves an empty clip and
// drawing loops find nothing to fill. Renewal depends on the generation alone, so window,
// wholeWindow and the paint clip must be set before the first Origin or Clip call.
void DeviceContext::Renew() {
    generation_ = GeometryGeneration();
    clip_.clear();
    origin_ = POINT{0, 0};
    if (window == nullptr) {
        clip_.push_back(TheScreen().Bounds());
        return;
    }
    Window* w = FindWindow(window);
    if (w == nullptr)
        return; // the window is gone: the context draws nothing
    RECT area = wholeWindow ? WindowScreenRect(*w) : ClientScreenRect(*w);
    origin_ = POINT{area.left, area.top};
    // The update rectangle is relative to the area's corner: with the area at (100, 50), a
    // paintClip from (10, 10) to (30, 30) becomes (110, 60) to (130, 80) on screen.
    if (paintClipped)
        area = Intersect(area, Offset(paintClip, area.left, area.top));
    clip_ = VisibleRegion(*w, area);
}

POINT DeviceContext::Origin() {
    if (generation_ != GeometryGeneration())
        Renew();
    return origin_;
}

// A new context's generation is UINT64_MAX, which forces the first renewal. The reference is to
// the cached region, which a later renewal rewrites.
const Region& DeviceContext::Clip() {
    if (generation_ != GeometryGeneration())
        Renew();
    return clip_;
}

DeviceContext* FindDeviceContext(HDC dc) {
    return dc == nullptr ? nullptr : Contexts().Find(dc);
}

HDC MakeDeviceContext(HWND window, bool wholeWindow) {
    auto dc = std::make_unique<DeviceContext>();
    dc->window = window;
    dc->wholeWindow = wholeWindow;
    dc->brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    return Contexts().Add<HDC>(std::move(dc));
}

void FreeDeviceContext(HDC dc) {
    Contexts().Remove(dc);
}

void FreeAllDeviceContexts() {
    Contexts().Clear();
}

void FillArea(DeviceContext& dc, const RECT& area, COLORREF color) {
    POINT origin = dc.Origin();
    RECT onScreen = Offset(area, origin.x, origin.y);
    for (const RECT& visible : dc.Clip())
        TheScreen().Fill(Intersect(onScreen, visible), color);
}

// A null window gives a context for the whole screen. Each call adds a table entry that stays
// until ReleaseDC or FreeAllDeviceContexts removes it.
HDC WINAPI GetDC(HWND window) {
    if (window != nullptr && FindWindow(window) == nullptr)
        return nullptr;
    return MakeDeviceContext(window, false);
}

int WINAPI ReleaseDC(HWND, HDC dc) {
    if (FindDeviceContext(dc) == nullptr)
        return 0;
    FreeDeviceContext(dc);
    return 1;
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* context = FindDeviceContext(dc);
    COLORREF color = 0;
    if (context == nullptr || rect == nullptr)
        return 0;
    // A brush without a colour, such as the hollow one, paints nothing, yet the call still reports
    // success.
    if (BrushColor(brush, color))
        FillArea(*context, *rect, color);
    return 1;
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* context = FindDeviceContext(dc);
    GdiObject* selected = FindGdiObject(object);
    if (context == nullptr || selected == nullptr)
        return nullptr;
    if (selected->kind == GdiObject::Kind::Font) {
        // A context with no font chosen reports the system font, so the caller gets a handle it
        // can select back later.
        HGDIOBJ previous = context->font != nullptr ? context->font : GetStockObject(SYSTEM_FONT);
        context->font = static_cast<HFONT>(object);
        return previous;
    }
    HGDIOBJ previous = context->brush;
    context->brush = static_cast<HBRUSH>(object);
    return previous;
}

int WINAPI SetBkMode(HDC dc, int mode) {
    DeviceContext* context = FindDeviceContext(dc);
    if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int previous = context->bkMode;
    context->bkMode = mode;
    return previous;
}

int WINAPI GetBkMode(HDC dc) {
    DeviceContext* context = FindDeviceContext(dc);
    return context != nullptr ? context->bkMode : 0;
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
    DeviceContext* context = FindDeviceContext(dc);
    if (context == nullptr)
        return CLR_INVALID;
    COLORREF previous = context->bkColor;
    // Dropping the top byte keeps a stored colour from ever equalling CLR_INVALID, the failure
    // result.
    context->bkColor = color & 0x00FFFFFF;
    return previous;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    DeviceContext* context = FindDeviceContext(dc);
    if (context == nullptr)
        return CLR_INVALID;
    COLORREF previous = context->textColor;
    context->textColor = color & 0x00FFFFFF;
    return previous;
}

COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
    DeviceContext* context = FindDeviceContext(dc);
    if (context == nullptr)
        return CLR_INVALID;
    POINT origin = context->Origin();
    // The clip is in screen coordinates, so the point is shifted by the origin before the test; a
    // covered or outside pixel gives CLR_INVALID.
    for (const RECT& visible : context->Clip())
        if (Contains(visible, origin.x + x, origin.y + y))
            return TheScreen().Pixel(origin.x + x, origin.y + y);
    return CLR_INVALID;
}
