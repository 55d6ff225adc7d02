// The windows that exist: their records, the tree of parents and children, the stacking order and the
// geometry that follows from it. Every layer function finds a window here by its handle, so a handle of a
// destroyed window simply finds nothing.
#pragma once

#include "platform/WinUser.h"
#include "platform/controls/ScrollGeometry.h"
#include "platform/gdi/Rect.h"
#include "platform/user/WindowClass.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Window {
    HWND handle = nullptr;
    HWND parent = nullptr; // the parent of a child window; null for a top-level one
    HWND owner = nullptr;  // the window a top-level window was created for
    std::shared_ptr<WindowClass> windowClass;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    DWORD frameStyle = 0;    // the style the frame was last laid out for (creation, SWP_FRAMECHANGED)
    DWORD frameExStyle = 0;  // ... and the extended style
    ScrollRange verticalBar; // the window's own scroll bars, shown with WS_VSCROLL and WS_HSCROLL
    ScrollRange horizontalBar;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    std::vector<unsigned char> extra; // cbWndExtra, rounded up to whole window longs
    std::u16string text;
    RECT rect{}; // the whole window, in the parent's client coordinates (the screen's for a top-level one)
    std::vector<HWND> children; // bottom to top: a later sibling lies above an earlier one
    HFONT font = nullptr;
    HICON smallIcon = nullptr;
    HICON bigIcon = nullptr;
    bool invalid = false;         // the client area waits for WM_PAINT
    bool erase = false;           // ... and for WM_ERASEBKGND first
    bool frameInvalid = false;    // the non-client frame waits to be drawn
    RECT update{};                // the part of the client area to paint, in client coordinates
    bool eraseUnanswered = false; // WM_ERASEBKGND returned 0: BeginPaint reports fErase
    unsigned validations = 0;     // counts BeginPaint's validations, to tell a window that never paints
    bool destroying = false;
    // The screen rectangles as they were at GeometryGeneration() placedGeneration: every message that
    // asks for a client size would otherwise walk up the ancestors again. The generation counts in 64 bits
    // so that it never comes round to a new window's "never placed".
    mutable uint64_t placedGeneration = UINT64_MAX;
    mutable RECT placedWindow{};
    mutable RECT placedClient{};
};

// The window found last: a message, the window procedures it passes through and the calls they make look
// up the same window several times in a row, and a comparison is all that takes. A window leaves it when
// it leaves the tree.
struct LastFound {
    HWND handle = nullptr;
    Window* window = nullptr;
};
extern LastFound LastFoundWindow;
Window* FindWindowInTable(HWND handle);

inline Window* FindWindow(HWND handle) {
    if (handle == LastFoundWindow.handle && handle != nullptr)
        return LastFoundWindow.window;
    return FindWindowInTable(handle);
}
HWND AddWindow(std::unique_ptr<Window> window);
// Takes the window and whatever is left of its children out of the tree; no message is sent.
void RemoveWindow(HWND handle);
// Forgets every window without a message: a fresh screen for the next test.
void ForgetAllWindows();

// Every window, in creation order.
const std::vector<HWND>& WindowsInCreationOrder();
// The top-level windows, bottom to top.
std::vector<HWND>& TopLevelWindows();
// The list the window is stacked in: its parent's children, or the top-level windows.
std::vector<HWND>& SiblingsOf(const Window& window);
HWND TopLevelOf(HWND handle);
bool IsDescendantOrSelf(HWND handle, HWND ancestor);

// Counts every change of placement, stacking or visibility, so that cached clipping knows when to renew.
uint64_t GeometryGeneration();
void GeometryChanged();

// Rectangles in screen coordinates.
RECT WindowScreenRect(const Window& window);
RECT ClientScreenRect(const Window& window);
SIZE ClientSize(const Window& window);
// The window and all its ancestors are shown.
bool IsShownOnScreen(const Window& window);

// What of the area (screen coordinates, within the window) is not covered by the windows above it, by its
// own children or by the edges of its ancestors' client areas.
Region VisibleRegion(const Window& window, const RECT& area);

// Hands a top-level window's text to the display as its title.
void PassTitleToDisplay(const Window& window);

// The topmost shown, enabled window under the point (screen coordinates), or null.
HWND HitTest(int x, int y);
