// The window manager: windows and their classes, the window tree, placement and frames, the message queue,
// input, timers, the paint cycle and DefWindowProcW.
//
// Creating and destroying windows, and what a window keeps: its longs, its text, its state.
#include "platform/WinBase.h"
#include "platform/backend/Backend.h"
#include "platform/gdi/Screen.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Painting.h"
#include "platform/user/Timer.h"
#include "platform/user/WindowFrame.h"
#include "platform/user/WindowTree.h"

#include <algorithm>
#include <cstring>

namespace {

// CW_USEDEFAULT places a top-level window over the whole screen, and a child at 0, 0 with no size
// until its owner places it.
RECT DefaultPlacement(bool child, int x, int y, int width, int height) {
    // A default x makes y default too, whatever the caller passed: x = CW_USEDEFAULT with y = 50
    // gives 0, 0. The later test on y alone serves a given x with a default y.
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (y == CW_USEDEFAULT)
        y = 0;
    // A default width replaces the height as well, so this test comes before the one on the
    // height. With a width of 200 and a default height the window is 200 wide and 0 high.
    if (width == CW_USEDEFAULT) {
        SIZE screen = child ? SIZE{0, 0} : SIZE{TheScreen().width, TheScreen().height};
        width = screen.cx;
        height = screen.cy;
    }
    if (height == CW_USEDEFAULT)
        height = 0;
    // Negative sizes collapse to empty, so right and bottom never lie before left and top: x = 10
    // with width = -5 gives left 10, right 10.
    return RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
}

// Builds the record outside the tree. It has no handle and hears no message until CreateWindowExW
// hands it to AddWindow.
std::unique_ptr<Window> NewWindow(const std::shared_ptr<WindowClass>& windowClass, DWORD exStyle,
                                  LPCWSTR name, DWORD style, HWND parent, HMENU menu, HINSTANCE instance) {
    auto window = std::make_unique<Window>();
    bool child = (style & WS_CHILD) != 0;
    window->parent = child ? parent : nullptr;
    // Parent and owner exclude each other. A window without WS_CHILD whose parent argument is null
    // or dead simply gets no owner, and its creation goes on.
    window->owner = child || FindWindow(parent) == nullptr ? nullptr : parent;
    window->windowClass = windowClass;
    // Copied from the class, so that replacing the procedure of one window through GWL_WNDPROC
    // leaves the class and its other windows alone.
    window->proc = windowClass->proc;
    window->style = style & ~static_cast<DWORD>(WS_VISIBLE); // shown only once it is made
    // A modal dialog frame is a raised window edge.
    window->exStyle = (exStyle & WS_EX_DLGMODALFRAME) != 0 ? exStyle | WS_EX_WINDOWEDGE : exStyle;
    // For a child the menu argument carries its identifier, which GetDlgItem compares. For other
    // windows the argument is not kept here, though CREATESTRUCTW still passes it on.
    window->id = child ? reinterpret_cast<LONG_PTR>(menu) : 0;
    window->instance = instance;
    // The zeroed size set here is the bound that HasExtraSlot checks against. RegisterClassW
    // refuses a negative count, which this cast would turn into a huge one.
    window->extra.assign(static_cast<size_t>(windowClass->windowExtra), 0);
    if (name != nullptr)
        window->text = name;
    return window;
}

// The frame is laid out once WM_NCCREATE has been answered, so that a class may give itself an edge there.
void LayOutFrame(HWND handle, DWORD style) {
    // Looked up by handle again, since the WM_NCCREATE handler may have destroyed the window. The
    // style comes from the creation call, but the extended style is read from the window, where
    // that handler may have changed it.
    Window* window = FindWindow(handle);
    if (window == nullptr)
        return;
    window->frameStyle = style;
    window->frameExStyle = window->exStyle;
    GeometryChanged();
}

// WM_SIZE carries the size of the client area and WM_MOVE its corner, not the window's: a window
// at 10, 20 with a one-pixel border and no caption reports 11, 21.
void SendSizeAndMove(HWND handle) {
    Window* window = FindWindow(handle);
    if (window == nullptr)
        return;
    SIZE client = ClientSize(*window);
    RECT insets = FrameInsets(*window);
    SendMessageW(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx, client.cy));
    SendMessageW(handle, WM_MOVE, 0,
                 MAKELPARAM(window->rect.left + insets.left, window->rect.top + insets.top));
}

// The windows that go with this one: its children from the top of the stack down (the order they were
// made in), then the top-level windows it owns.
std::vector<HWND> Dependents(HWND handle) {
    // The handles are copied out, so the callers can walk the list while message handlers and
    // RemoveWindow change the tree. Each handle is looked up again before it is used.
    Window* window = FindWindow(handle);
    if (window == nullptr)
        return {};
    std::vector<HWND> dependents(window->children.rbegin(), window->children.rend());
    for (HWND topLevel : TopLevelWindows()) {
        Window* owned = FindWindow(topLevel);
        if (owned != nullptr && owned->owner == handle)
            dependents.push_back(topLevel);
    }
    return dependents;
}

// The first half of destruction: the window and everything under it hear WM_DESTROY from the top down,
// while the whole tree still exists, and lose focus, capture, timers and queued messages.
void AnnounceDestruction(HWND handle) {
    // The flag is raised before any message goes out. A WM_DESTROY handler that calls
    // DestroyWindow on the same window then gets FALSE, and a dependent already being destroyed is
    // not told twice.
    Window* window = FindWindow(handle);
    if (window == nullptr || window->destroying)
        return;
    window->destroying = true;
    // The area has to be taken while WS_VISIBLE is still set; once the bit is cleared the window
    // no longer counts as shown and nothing would be repainted.
    if (IsShownOnScreen(*window))
        InvalidateScreenArea(WindowScreenRect(*window));
    window->style &= ~static_cast<DWORD>(WS_VISIBLE);
    GeometryChanged();
    ReleaseInputOf(handle);
    SendMessageW(handle, WM_DESTROY, 0, 0);
    // Asked for after WM_DESTROY, so that windows the handler created or destroyed are accounted
    // for. The record pointer is not used past the message, as the handler may have ended its
    // life.
    for (HWND dependent : Dependents(handle))
        AnnounceDestruction(dependent);
    // Timers and messages go last, which also catches those that this window's or its dependents'
    // WM_DESTROY handlers added.
    KillTimersOf(handle);
    DropMessagesFor(handle);
}

// The second half: WM_NCDESTROY from the bottom up, each window gone once it has heard it.
void FinishDestruction(HWND handle) {
    // Dependents go first, so a parent A with a child B gives WM_DESTROY to A, WM_DESTROY to B,
    // WM_NCDESTROY to B, WM_NCDESTROY to A. The lookup follows the loop because a handler further
    // down may already have removed this window.
    for (HWND dependent : Dependents(handle))
        FinishDestruction(dependent);
    if (FindWindow(handle) == nullptr)
        return;
    SendMessageW(handle, WM_NCDESTROY, 0, 0);
    RemoveWindow(handle);
}

// The extra bytes are addressed by byte offset; a call reads or writes as many as its long holds
// (SetWindowLongW four, SetWindowLongPtrW a pointer's width), so neighbouring longs stay apart. This and
// the reading of a long below are inlined: every subclassed window and every control asks for its long
// on each message.
[[gnu::always_inline]] inline bool HasExtraSlot(const Window& window, int index, size_t size) {
    // The sign is tested before the cast, which would wrap a negative index. With 8 extra bytes, a
    // four-byte long fits at offset 4 (4 + 4 <= 8) but not at 5, and an eight-byte one fits only
    // at 0.
    return index >= 0 && static_cast<size_t>(index) + size <= window.extra.size();
}

// Does no bounds check: the index must be GWL_HWNDPARENT or have passed IsKnownIndex with the same
// size. The named fields ignore the size, so even GetWindowLongW returns a procedure at full
// pointer width.
[[gnu::always_inline]] inline LONG_PTR ReadLong(const Window& window, int index, size_t size) {
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window.proc);
    case GWL_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(window.instance);
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(window.parent != nullptr ? window.parent : window.owner);
    case GWL_ID:
        return window.id;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(window.style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(window.exStyle);
    case GWL_USERDATA:
        return window.userData;
    default:
        break;
    }
    if (size == sizeof(LONG)) {
        // The offset may be unaligned, hence the byte copy. The narrow value is sign-extended on
        // return: four bytes of 0xFF read back as -1.
        LONG value = 0;
        std::memcpy(&value, window.extra.data() + index, sizeof value);
        return value;
    }
    LONG_PTR value = 0;
    std::memcpy(&value, window.extra.data() + index, sizeof value);
    return value;
}

void SetStyle(Window& window, DWORD style) {
    // A change of WS_VISIBLE goes through ChangeVisibility, so that the screen is repainted, and
    // must be detected before the old style is overwritten. Frame bits set here don't alter the
    // insets, which are computed from frameStyle.
    bool shown = (style & WS_VISIBLE) != 0;
    if (shown != ((window.style & WS_VISIBLE) != 0))
        ChangeVisibility(window, shown);
    window.style = style;
}

// Has the same precondition as ReadLong: an unchecked offset would write outside the extra bytes.
// GWL_HWNDPARENT has no case, as IsKnownIndex turns it away first.
void WriteLong(Window& window, int index, LONG_PTR value, size_t size) {
    switch (index) {
    case GWL_WNDPROC:
        window.proc = reinterpret_cast<WNDPROC>(value);
        return;
    case GWL_HINSTANCE:
        window.instance = reinterpret_cast<HINSTANCE>(value);
        return;
    case GWL_ID:
        window.id = value;
        return;
    case GWL_STYLE:
        SetStyle(window, static_cast<DWORD>(value));
        return;
    case GWL_EXSTYLE:
        window.exStyle = static_cast<DWORD>(value);
        return;
    case GWL_USERDATA:
        window.userData = value;
        return;
    default:
        if (size == sizeof(LONG)) {
            // Only the low half of a wider value is stored, so a write at offset 0 leaves the long
            // at offset 4 untouched.
            auto narrow = static_cast<LONG>(value);
            std::memcpy(window.extra.data() + index, &narrow, sizeof narrow);
        } else {
            std::memcpy(window.extra.data() + index, &value, sizeof value);
        }
        return;
    }
}

// GWL_HWNDPARENT is left out on purpose of the shared check: GetLong admits it separately, while
// SetLong answers it with ERROR_INVALID_INDEX.
[[gnu::always_inline]] inline bool IsKnownIndex(const Window& window, int index, size_t size) {
    switch (index) {
    case GWL_WNDPROC:
    case GWL_HINSTANCE:
    case GWL_ID:
    case GWL_STYLE:
    case GWL_EXSTYLE:
    case GWL_USERDATA:
        return true;
    default:
        return HasExtraSlot(window, index, size);
    }
}

// A stored 0 and a failure both return 0. Failure sets the last error, and success leaves it as it
// was, so a caller that must tell them apart clears it beforehand.
LONG_PTR GetLong(HWND handle, int index, size_t size) {
    Window* window = FindWindow(handle);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (index != GWL_HWNDPARENT && !IsKnownIndex(*window, index, size)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return ReadLong(*window, index, size);
}

LONG_PTR SetLong(HWND handle, int index, LONG_PTR value, size_t size) {
    Window* window = FindWindow(handle);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (!IsKnownIndex(*window, index, size)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    // Read before the write, since the old value is the result. A subclassing caller needs the
    // previous procedure to pass messages on to it.
    LONG_PTR previous = ReadLong(*window, index, size);
    WriteLong(*window, index, value, size);
    return previous;
}

} // namespace

void PassTitleToDisplay(const Window& window) {
    if (window.parent == nullptr)
        CurrentBackend().SetTitle(window.text);
}

// The order is fixed: WM_NCCREATE, frame layout, WM_CREATE, WM_SIZE and WM_MOVE, then showing.
// WM_CREATE handlers can therefore already measure the final client area, and the window stays
// hidden until it is set up.
HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                            LPVOID param) {
    std::shared_ptr<WindowClass> windowClass = FindWindowClass(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return nullptr;
    }
    bool child = (style & WS_CHILD) != 0;
    if (child && FindWindow(parent) == nullptr) {
        SetLastError(parent == nullptr ? ERROR_TLW_WITH_WSCHILD : ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    auto made = NewWindow(windowClass, exStyle, windowName, style, parent, menu, instance);
    made->rect = DefaultPlacement(child, x, y, width, height);
    // Copied now, because the record moves into the tree on the next line. The window must be in
    // the tree before the first message, so that handlers can use its handle.
    RECT placed = made->rect;
    HWND handle = AddWindow(std::move(made));
    PassTitleToDisplay(*FindWindow(handle));
    // Carries the placement after defaults are resolved, so handlers see 0 rather than
    // CW_USEDEFAULT, but the styles as the caller gave them, WS_VISIBLE included.
    CREATESTRUCTW create{param,
                         instance,
                         menu,
                         parent,
                         placed.bottom - placed.top,
                         placed.right - placed.left,
                         placed.top,
                         placed.left,
                         static_cast<LONG>(style),
                         windowName,
                         className,
                         exStyle};
    auto createParam = reinterpret_cast<LPARAM>(&create);
    // The two creation messages refuse differently: WM_NCCREATE with 0, WM_CREATE with -1. Either
    // way the window goes through the normal destruction, so it still hears WM_DESTROY and
    // WM_NCDESTROY.
    if (SendMessageW(handle, WM_NCCREATE, 0, createParam) == 0) {
        DestroyWindow(handle);
        return nullptr;
    }
    LayOutFrame(handle, style);
    if (SendMessageW(handle, WM_CREATE, 0, createParam) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    SendSizeAndMove(handle);
    if ((style & WS_VISIBLE) != 0)
        ShowWindow(handle, SW_SHOW);
    // Handlers of the size, move and show messages may have destroyed the window, and the caller
    // must not receive a dead handle.
    return FindWindow(handle) != nullptr ? handle : nullptr;
}

BOOL WINAPI DestroyWindow(HWND handle) {
    Window* window = FindWindow(handle);
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // A nested call from a handler during destruction ends here without setting the last error;
    // the outer call finishes the work.
    if (window->destroying)
        return FALSE;
    AnnounceDestruction(handle);
    FinishDestruction(handle);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND window) {
    return FindWindow(window) != nullptr ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND window) {
    Window* found = FindWindow(window);
    return found != nullptr && IsShownOnScreen(*found) ? TRUE : FALSE;
}

HWND WINAPI GetParent(HWND window) {
    Window* found = FindWindow(window);
    if (found == nullptr)
        return nullptr;
    return found->parent != nullptr ? found->parent : found->owner;
}

BOOL WINAPI EnableWindow(HWND handle, BOOL enable) {
    Window* window = FindWindow(handle);
    if (window == nullptr)
        return FALSE;
    BOOL wasDisabled = (window->style & WS_DISABLED) != 0 ? TRUE : FALSE;
    // Nothing changes and no WM_ENABLE is sent when the state already fits: disabling a disabled
    // window compares true with true and returns TRUE. The result is the earlier disabled state,
    // not success.
    if ((wasDisabled != FALSE) == (enable == FALSE))
        return wasDisabled;
    if (enable)
        window->style &= ~static_cast<DWORD>(WS_DISABLED);
    else
        window->style |= WS_DISABLED;
    // A disabled window must not keep the keyboard, nor may a focused window below it. The style
    // bit is already set by now, so focus handlers see the window as disabled.
    if (!enable && IsDescendantOrSelf(GetFocus(), handle))
        SetFocus(nullptr);
    SendMessageW(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND window) {
    Window* found = FindWindow(window);
    return found != nullptr && (found->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

HWND WINAPI GetDlgItem(HWND dialog, int id) {
    Window* parent = FindWindow(dialog);
    if (parent == nullptr)
        return nullptr;
    // Searches direct children only, and of several with the same identifier the first in stack
    // order wins.
    for (HWND childHandle : parent->children) {
        Window* child = FindWindow(childHandle);
        if (child != nullptr && child->id == id)
            return childHandle;
    }
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND window) {
    Window* found = FindWindow(window);
    // A window without a parent answers 0 even if an identifier was written to it through GWL_ID.
    return found != nullptr && found->parent != nullptr ? static_cast<int>(found->id) : 0;
}

LONG_PTR WINAPI GetWindowLongW(HWND window, int index) {
    // A subclass procedure reads its GWL_USERDATA on every message it sees.
    if (index == GWL_USERDATA)
        if (const Window* found = FindWindow(window))
            return found->userData;
    return GetLong(window, index, sizeof(LONG));
}

LONG_PTR WINAPI SetWindowLongW(HWND window, int index, LONG_PTR value) {
    return SetLong(window, index, value, sizeof(LONG));
}

LONG_PTR WINAPI GetWindowLongPtrW(HWND window, int index) {
    return GetLong(window, index, sizeof(LONG_PTR));
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
    return SetLong(window, index, value, sizeof(LONG_PTR));
}

BOOL WINAPI SetWindowTextW(HWND window, LPCWSTR text) {
    if (FindWindow(window) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The text travels as a message, so a control or subclass procedure can handle it its own way,
    // and the procedure's answer decides the result.
    return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int WINAPI GetWindowTextW(HWND window, LPWSTR buffer, int maxCount) {
    if (FindWindow(window) == nullptr) {
        // A caller that reads the buffer without looking at the count finds an empty text.
        if (buffer != nullptr && maxCount > 0)
            buffer[0] = 0;
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (buffer == nullptr || maxCount <= 0)
        return 0;
    return static_cast<int>(
        SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthW(HWND window) {
    // Unlike GetWindowTextW, a dead handle gives 0 here without setting the last error.
    if (FindWindow(window) == nullptr)
        return 0;
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}
