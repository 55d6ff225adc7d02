/*
 * Owns the window records and works out where windows lie, what of them is visible and which one
 * is under a point. Parents, children and stacking lists refer to windows by handle, so each step
 * through the tree is a look-up that may find nothing. Screen rectangles are cached in the records
 * and hold for one geometry generation; whoever changes a rectangle, a frame style or a list has
 * to call GeometryChanged before reading them again. Stacking lists run bottom to top, so hit
 * tests walk them backwards and clipping cuts away what comes later.
 */
#include "platform/user/WindowTree.h"

#include "platform/gdi/Screen.h"
#include "platform/kernel/HandleTable.h"
#include "platform/user/WindowFrame.h"

#include <algorithm>

namespace {

// The table owns the records; the two lists hold handles only and have to be kept in step with it
// when windows come and go.
struct Tree {
    HandleTable<Window> windows;
    std::vector<HWND> creationOrder;
    std::vector<HWND> topLevel;
    uint64_t generation = 0;
};

// Inlined: every message and every paint looks windows up, and a call per look-up costs as much as the
// look-up itself.
[[gnu::always_inline]] inline Tree& TheTree() {
    static Tree tree;
    return tree;
}

// Cuts from the region every shown window stacked above `handle` among its siblings.
void SubtractSiblingsAbove(Region& region, const Window& window) {
    const std::vector<HWND>& siblings = SiblingsOf(window);
    auto at = std::find(siblings.begin(), siblings.end(), window.handle);
    // Starts just past the window itself. If the window is not in the list, nothing is cut.
    for (auto it = at == siblings.end() ? at : at + 1; it != siblings.end(); ++it) {
        Window* above = FindWindow(*it);
        if (above != nullptr && (above->style & WS_VISIBLE) != 0)
            Subtract(region, WindowScreenRect(*above));
    }
}

// Points outside the parent's client area hit no child, even where a child's rectangle reaches
// beyond it.
HWND HitChild(const Window& parent, int x, int y) {
    if (!Contains(ClientScreenRect(parent), x, y))
        return nullptr;
    for (auto it = parent.children.rbegin(); it != parent.children.rend(); ++it) {
        Window* child = FindWindow(*it);
        // Both bits are tested at once: visible has to be set and disabled clear. A disabled child
        // is passed over with all its children, and the point may hit a sibling beneath.
        if (child == nullptr || (child->style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE)
            continue;
        if (Contains(WindowScreenRect(*child), x, y)) {
            HWND deeper = HitChild(*child, x, y);
            return deeper != nullptr ? deeper : child->handle;
        }
    }
    return nullptr;
}

} // namespace

LastFound LastFoundWindow;

Window* FindWindowInTable(HWND handle) {
    Window* window = handle == nullptr ? nullptr : TheTree().windows.Find(handle);
    // Only windows found are remembered: a handle not yet handed out may be handed out later.
    if (window != nullptr)
        LastFoundWindow = LastFound{handle, window};
    return window;
}

// The parent has to be set in the record beforehand, since it decides which list the window joins.
HWND AddWindow(std::unique_ptr<Window> window) {
    Tree& tree = TheTree();
    // Moving the unique_ptr leaves the record where it is, so this pointer stays usable for
    // storing the handle, which is known only after Add.
    Window* record = window.get();
    HWND handle = tree.windows.Add<HWND>(std::move(window));
    record->handle = handle;
    tree.creationOrder.push_back(handle);
    // A new child goes to the bottom of its siblings, so that of two that overlap the older one takes a
    // press; a new top-level window goes on top.
    std::vector<HWND>& siblings = SiblingsOf(*record);
    if (record->parent != nullptr)
        siblings.insert(siblings.begin(), handle);
    else
        siblings.push_back(handle);
    GeometryChanged();
    return handle;
}

void RemoveWindow(HWND handle) {
    Tree& tree = TheTree();
    Window* window = FindWindow(handle);
    if (window == nullptr)
        return;
    // Each nested call erases its own handle from this list, which is what brings the loop to its
    // end.
    while (!window->children.empty())
        RemoveWindow(window->children.back());
    // Needs the record, whose parent field tells the list, and so comes before the removal from
    // the table.
    std::erase(SiblingsOf(*window), handle);
    std::erase(tree.creationOrder, handle);
    // Without this FindWindow would go on returning a pointer to the destroyed record.
    if (LastFoundWindow.handle == handle)
        LastFoundWindow = LastFound{};
    tree.windows.Remove(handle);
    GeometryChanged();
}

void ForgetAllWindows() {
    Tree& tree = TheTree();
    LastFoundWindow = LastFound{};
    tree.windows.Clear();
    tree.creationOrder.clear();
    tree.topLevel.clear();
    // The generation counts on rather than starting again at 0, so rectangles cached earlier
    // cannot pass for current.
    GeometryChanged();
}

const std::vector<HWND>& WindowsInCreationOrder() {
    return TheTree().creationOrder;
}

std::vector<HWND>& TopLevelWindows() {
    return TheTree().topLevel;
}

// Returns the live list, so changes made through it restack the windows. A parent that is null or
// no longer found leads to the top-level list.
std::vector<HWND>& SiblingsOf(const Window& window) {
    Window* parent = FindWindow(window.parent);
    return parent != nullptr ? parent->children : TheTree().topLevel;
}

HWND TopLevelOf(HWND handle) {
    Window* window = FindWindow(handle);
    while (window != nullptr && window->parent != nullptr) {
        Window* parent = FindWindow(window->parent);
        // If a parent is no longer found, the last window reached counts as the top-level one.
        if (parent == nullptr)
            break;
        window = parent;
    }
    return window != nullptr ? window->handle : nullptr;
}

bool IsDescendantOrSelf(HWND handle, HWND ancestor) {
    for (Window* window = FindWindow(handle); window != nullptr; window = FindWindow(window->parent))
        if (window->handle == ancestor)
            return true;
    return false;
}

uint64_t GeometryGeneration() {
    return TheTree().generation;
}

void GeometryChanged() {
    ++TheTree().generation;
}

namespace {

// Brings the cached rectangles up to date when the generation has moved on. Asking for the
// parent's client area does the same for the parent, and so on up to the top.
const Window& Placed(const Window& window) {
    uint64_t generation = TheTree().generation;
    if (window.placedGeneration == generation)
        return window;
    Window* parent = FindWindow(window.parent);
    RECT outer = window.rect;
    if (parent != nullptr) {
        RECT client = ClientScreenRect(*parent);
        // With the parent's client area starting at 100, 80, a child at {10, 20, 60, 50} lands at
        // {110, 100, 160, 130}; a frame of 2 all round leaves the client area {112, 102, 158,
        // 128}.
        outer = Offset(window.rect, client.left, client.top);
    }
    RECT insets = FrameInsets(window);
    RECT client{outer.left + insets.left, outer.top + insets.top, outer.right - insets.right,
                outer.bottom - insets.bottom};
    // A window smaller than its frame gets an empty client area, not one of negative size.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    window.placedWindow = outer;
    window.placedClient = client;
    window.placedGeneration = generation;
    return window;
}

} // namespace

RECT WindowScreenRect(const Window& window) {
    return Placed(window).placedWindow;
}

RECT ClientScreenRect(const Window& window) {
    return Placed(window).placedClient;
}

SIZE ClientSize(const Window& window) {
    RECT client = ClientScreenRect(window);
    return SIZE{client.right - client.left, client.bottom - client.top};
}

bool IsShownOnScreen(const Window& window) {
    for (const Window* w = &window; w != nullptr; w = FindWindow(w->parent))
        if ((w->style & WS_VISIBLE) == 0)
            return false;
    return true;
}

Region VisibleRegion(const Window& window, const RECT& area) {
    if (!IsShownOnScreen(window))
        return {};
    // The window's own rectangle is not applied here, so the caller has to pass an area that lies
    // within it.
    Region region{Intersect(area, TheScreen().Bounds())};
    for (Window* parent = FindWindow(window.parent); parent != nullptr; parent = FindWindow(parent->parent))
        IntersectRegion(region, ClientScreenRect(*parent));
    for (HWND childHandle : window.children) {
        Window* child = FindWindow(childHandle);
        if (child != nullptr && (child->style & WS_VISIBLE) != 0)
            Subtract(region, WindowScreenRect(*child));
    }
    // Siblings stacked above an ancestor cover this window as well, so the cut is repeated at each
    // level up to the top.
    for (const Window* w = &window; w != nullptr; w = FindWindow(w->parent))
        SubtractSiblingsAbove(region, *w);
    // Drops empty pieces, so that a region without rectangles means nothing is visible.
    std::erase_if(region, [](const RECT& r) { return IsEmptyRect(r); });
    return region;
}

HWND HitTest(int x, int y) {
    const std::vector<HWND>& topLevel = TopLevelWindows();
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) {
        Window* window = FindWindow(*it);
        if (window == nullptr || (window->style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE)
            continue;
        if (Contains(WindowScreenRect(*window), x, y)) {
            HWND child = HitChild(*window, x, y);
            // A point on the window's frame lies outside its client area and hits no child, so the
            // window itself is the answer.
            return child != nullptr ? child : window->handle;
        }
    }
    return nullptr;
}
