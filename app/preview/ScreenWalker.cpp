#include "app/preview/ScreenWalker.h"

#include "platform/gdi/Rect.h"
#include "platform/windows.h"
#include "runtime/Delivery.h"
#include "runtime/Lifecycle.h"
#include "runtime/StartList.h"
#include "scheme/Scheme.h"

#include <algorithm>
#include <memory>

namespace {

// The start tick comes 700 ms after the start list has fired.
constexpr DWORD PastStartTick = 800;

struct Place {
    const char* name;
    int left, top, width, height;
};

// Where the extra buttons stand in the main window.
const Place ExtraPlaces[] = {
    {"settingsButtonSmall", 240, 65, 73, 20},      {"settingsButtonLarge", 240, 65, 73, 50},
    {"keyboardButtonSmallSide", 240, 95, 73, 20},  {"keyboardButtonSmallBottom", 28, 245, 88, 20},
    {"keyboardButtonLargeSide", 240, 125, 73, 50}, {"keyboardButtonLargeBottom", 28, 245, 88, 50},
    {"resetButtonSmallSide", 240, 125, 73, 20},    {"resetButtonSmallBottom", 120, 245, 88, 20},
    {"resetButtonLargeSide", 240, 185, 73, 50},    {"resetButtonLargeBottom", 120, 245, 88, 50},
};
const Place HotSpot{"layoutHotSpot", 105, 115, 25, 10};
const Place SectionListPlace{"sectionList", 275, 250, 25, 35};

struct GridButton {
    int number;
    bool large;
    std::u16string caption;
    RECT rect;
};

// What the screen shows at one moment, read from the windows and the section list.
struct ScreenState {
    std::vector<GridButton> grid; // by number
    std::vector<std::pair<const Place*, PlatformTesting::WindowInfo>> extras;
    std::vector<std::u16string> entries;
    int selection = -1;
    bool large = false;
    bool indicator = false;
    // The page shows the section's last entry (or the section is empty): the next tap leaves the page.
    bool LastPage() const { return entries.empty() || selection == static_cast<int>(entries.size()) - 1; }
};

class Walker {
public:
    explicit Walker(const WalkPlan& plan) : plan_(plan) {}
    Walk Run();

private:
    RECT Rect(const Place& place) const;
    RECT GridRect(int number, bool large) const;
    ScreenState Read() const;
    void Tap(const RECT& rect);
    bool WalkTap(const RECT& rect);
    ShownButton Probe(const std::string& name, int number, const std::u16string& caption, const RECT& rect);
    void Record(size_t section, int page, bool fileLayout);
    bool WalkPages(size_t section, bool fileLayout);
    bool MoveToNextSection();

    const WalkPlan& plan_;
    Walk walk_;
    HWND mainWindow_ = nullptr;
    HWND sectionList_ = nullptr;
    POINT origin_{0, 0};
};

std::u16string ListText(HWND list, int index) {
    LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

} // namespace

RECT Walker::Rect(const Place& place) const {
    return RECT{origin_.x + place.left, origin_.y + place.top, origin_.x + place.left + place.width,
                origin_.y + place.top + place.height};
}

RECT Walker::GridRect(int number, bool large) const {
    int left = number < (large ? 4 : 8) ? 0 : 120;
    int top = large ? 5 + 60 * (number % 4) : 5 + 30 * (number % 8);
    return Rect(Place{"", left, top, 116, large ? 50 : 20});
}

ScreenState Walker::Read() const {
    ScreenState state;
    for (const auto& info : PlatformTesting::ListWindows()) {
        if (!info.visible || info.className != u"BUTTON" || info.parent != mainWindow_)
            continue;
        for (int n = 0; n < 16; ++n) {
            if (SameRect(info.screenRect, GridRect(n, false)))
                state.grid.push_back({n, false, info.text, info.screenRect});
            else if (n < 8 && SameRect(info.screenRect, GridRect(n, true)))
                state.grid.push_back({n, true, info.text, info.screenRect});
        }
        for (const Place& place : ExtraPlaces) {
            if (SameRect(info.screenRect, Rect(place)))
                state.extras.push_back({&place, info});
        }
    }
    std::sort(state.grid.begin(), state.grid.end(),
              [](const GridButton& a, const GridButton& b) { return a.number < b.number; });
    state.large =
        std::any_of(state.grid.begin(), state.grid.end(), [](const GridButton& b) { return b.large; });
    LRESULT count = SendMessageW(sectionList_, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i)
        state.entries.push_back(ListText(sectionList_, i));
    state.selection = static_cast<int>(SendMessageW(sectionList_, LB_GETCURSEL, 0, 0));
    // The display selects every entry it puts on a button, so the selection is the last one shown. A grid
    // of program buttons only ends with that entry on its last visible button; under the page indicator
    // the selection falls short of it.
    int lastGridNumber = state.large ? 7 : 15;
    bool lastShown = !state.grid.empty() && state.grid.back().number == lastGridNumber;
    state.indicator = lastShown && state.selection != static_cast<int>(state.grid.size()) - 1;
    return state;
}

void Walker::Tap(const RECT& rect) {
    PlatformTesting::Tap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    PlatformTesting::PumpPending();
}

bool Walker::WalkTap(const RECT& rect) {
    if (walk_.walkTaps >= plan_.maxTaps) {
        walk_.stoppedByBound = true;
        return false;
    }
    ++walk_.walkTaps;
    Tap(rect);
    return true;
}

ShownButton Walker::Probe(const std::string& name, int number, const std::u16string& caption,
                          const RECT& rect) {
    ShownButton shown{name, number, caption, {}, std::nullopt};
    PlatformTesting::ClearPlannedStarts();
    Tap(rect);
    auto starts = PlatformTesting::PlannedStarts();
    if (!starts.empty())
        shown.start = starts.front();
    if (number >= 0) {
        int selected = static_cast<int>(SendMessageW(sectionList_, LB_GETCURSEL, 0, 0));
        if (selected >= 0)
            shown.entry = ListText(sectionList_, selected);
    }
    return shown;
}

void Walker::Record(size_t section, int page, bool fileLayout) {
    PlatformTesting::PumpPending();
    ScreenState state = Read();
    ShownScreen screen;
    screen.section = section;
    screen.page = page;
    screen.large = state.large;
    screen.fileLayout = fileLayout;
    screen.fileName = "section" + std::to_string(section + 1) + "-page" + std::to_string(page) + "-" +
                      (state.large ? "large" : "small") + ".png";
    SIZE size = PlatformTesting::ScreenSize();
    screen.width = size.cx;
    screen.height = size.cy;
    screen.pixels.reserve(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            COLORREF c = PlatformTesting::ScreenPixel(x, y);
            screen.pixels.push_back(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
        }
    }
    PlatformTesting::WriteSnapshot(plan_.outFolder + "/" + screen.fileName);
    screen.sectionEntries = state.entries;
    screen.volume = PlatformTesting::PlannedVolume();
    // The snapshot comes first: a tap moves the section list's selection.
    for (const GridButton& button : state.grid) {
        if (state.indicator && &button == &state.grid.back())
            screen.indicator = button.caption;
        else
            screen.programs.push_back(
                Probe("button " + std::to_string(button.number), button.number, button.caption, button.rect));
    }
    for (const auto& [place, info] : state.extras)
        screen.extras.push_back(Probe(place->name, -1, info.text, info.screenRect));
    walk_.screens.push_back(std::move(screen));
}

// Records the pages of the current section in the layout now in force, from the first to the last one,
// and stays on the last. False when the tap bound ends the walk.
bool Walker::WalkPages(size_t section, bool fileLayout) {
    for (int page = 1;; ++page) {
        Record(section, page, fileLayout);
        ScreenState state = Read();
        if (!state.indicator || state.LastPage())
            return true;
        if (!WalkTap(state.grid.back().rect))
            return false;
    }
}

// From the first page of a section: on to its last page, then one tap further into the next section.
bool Walker::MoveToNextSection() {
    for (ScreenState state = Read(); state.indicator; state = Read()) {
        bool last = state.LastPage();
        if (!WalkTap(state.grid.back().rect))
            return false;
        if (last)
            return true;
    }
    return false;
}

Walk Walker::Run() {
    for (const auto& info : PlatformTesting::ListWindows()) {
        if (info.parent == nullptr && info.className == u"zuWindow")
            mainWindow_ = info.handle;
    }
    ClientToScreen(mainWindow_, &origin_);
    for (const auto& info : PlatformTesting::ListWindows()) {
        if (info.className == u"LISTBOX" && SameRect(info.screenRect, Rect(SectionListPlace)))
            sectionList_ = info.handle;
    }
    PlatformTesting::ClearPlannedStarts();
    PlatformTesting::RunUntil(PlatformTesting::Now() + PastStartTick);
    walk_.autostarts = PlatformTesting::PlannedStarts();
    for (size_t section = 0; section < plan_.sectionCount; ++section) {
        if (!WalkPages(section, true))
            break;
        // The switch shows the section from its first page in the other layout; switching back shows the
        // first page in the file's layout again.
        if (!WalkTap(Rect(HotSpot)) || !WalkPages(section, false) || !WalkTap(Rect(HotSpot)))
            break;
        if (!plan_.sectionsWrap || !MoveToNextSection())
            break;
    }
    return walk_;
}

Walk WalkScreens(const WalkPlan& plan) {
    InstanceHandle = reinterpret_cast<HINSTANCE>(GetModuleHandleW(nullptr));
    TheScheme = new Scheme;
    CurrentDispatch = FireLink;
    FireStartList();
    Walk walk = Walker(plan).Run();
    delete TheScheme;
    TheScheme = nullptr;
    CurrentDispatch = IgnoreLink;
    ClearStartList();
    return walk;
}
