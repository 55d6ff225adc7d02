#include "app/preview/ScreenWalker.h"

#include "platform/gdi/Rect.h"
#include "platform/windows.h"
#include "runtime/Delivery.h"
#include "runtime/Lifecycle.h"
#include "runtime/StartList.h"
#include "scheme/Scheme.h"

#include <algorithm>
#include <memory>
#include <set>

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
    HWND window;
    RECT rect;
};

// What the screen shows at one moment, read from the windows and the section list.
struct ScreenState {
    std::vector<GridButton> grid; // by number
    std::vector<std::pair<const Place*, PlatformTesting::WindowInfo>> extras;
    int entryCount = 0;
    int selection = -1;
    bool large = false;
    bool indicator = false;
    // The page shows the section's last entry (or the section is empty): the next tap leaves the page.
    bool LastPage() const { return entryCount == 0 || selection == entryCount - 1; }
};

class Walker {
public:
    explicit Walker(const WalkPlan& plan) : plan_(plan) {}
    Walk Run();

private:
    RECT Rect(const Place& place) const;
    RECT GridRect(int number, bool large) const;
    ScreenState Read(int page) const;
    void Tap(const RECT& rect);
    bool WalkTap(const RECT& rect);
    ShownButton Probe(const std::string& name, int number, const std::u16string& caption, HWND window,
                      const RECT& rect);
    size_t LineOfEntry(int index) const;
    size_t CurrentSection() const;
    bool LeadsToAnotherSection() const;
    void Record(int page, bool fileLayout);
    bool WalkPages(bool fileLayout);
    bool MoveToNextSection();

    const WalkPlan& plan_;
    Walk walk_;
    HWND mainWindow_ = nullptr;
    HWND sectionList_ = nullptr;
    HWND fileLines_ = nullptr;
    std::unique_ptr<PassRecorder> recorder_;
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

// The caption's width as the button draws it: in the font the button was given.
int CaptionWidth(HWND button, const std::u16string& caption) {
    HDC dc = GetDC(button);
    if (dc == nullptr)
        return 0;
    auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0));
    HGDIOBJ before = font != nullptr ? SelectObject(dc, font) : nullptr;
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    if (before != nullptr)
        SelectObject(dc, before);
    ReleaseDC(button, dc);
    return size.cx;
}

int ClientWidth(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client.right - client.left;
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

ScreenState Walker::Read(int page) const {
    ScreenState state;
    for (const auto& info : PlatformTesting::ListWindows()) {
        if (!info.visible || info.className != u"BUTTON" || info.parent != mainWindow_)
            continue;
        for (int n = 0; n < 16; ++n) {
            if (SameRect(info.screenRect, GridRect(n, false)))
                state.grid.push_back({n, false, info.text, info.handle, info.screenRect});
            else if (n < 8 && SameRect(info.screenRect, GridRect(n, true)))
                state.grid.push_back({n, true, info.text, info.handle, info.screenRect});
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
    state.entryCount = static_cast<int>(SendMessageW(sectionList_, LB_GETCOUNT, 0, 0));
    state.selection = static_cast<int>(SendMessageW(sectionList_, LB_GETCURSEL, 0, 0));
    // The display selects every entry it puts on a place of the grid, so the selection is the last one
    // placed. A single page (always page 1) that fills the grid ends with the entry of its last button;
    // under the page indicator the first page's selection falls short of it.
    int lastGridNumber = state.large ? 7 : 15;
    bool lastShown = !state.grid.empty() && state.grid.back().number == lastGridNumber;
    state.indicator = lastShown && (page > 1 || state.selection != lastGridNumber);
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

size_t Walker::LineOfEntry(int index) const {
    const SectionPass* pass = recorder_->Current();
    if (pass == nullptr || index < 0 || static_cast<size_t>(index) >= pass->entries.size())
        return 0;
    return pass->entries[static_cast<size_t>(index)].line;
}

size_t Walker::CurrentSection() const {
    const SectionPass* pass = recorder_->Current();
    return walk_.file.SectionStartingAt(pass != nullptr ? pass->firstLine : 0);
}

// Whether the tap after the current section's last page reads a section not seen yet rather than the first
// one again: only lines that can add entries make a section after the last end-of-section line. Leaving
// the tap out spares the first section's folder lines a second search.
bool Walker::LeadsToAnotherSection() const {
    const SectionPass* pass = recorder_->Current();
    const std::vector<ListLine>& lines = walk_.file.lines;
    size_t line = pass != nullptr ? pass->firstLine : 0;
    while (line < lines.size() && lines[line].kind != LineKind::SectionEnd)
        ++line;
    for (++line; line < lines.size(); ++line) {
        if (lines[line].kind == LineKind::Program || lines[line].kind == LineKind::Folder)
            return true;
    }
    return false;
}

ShownButton Walker::Probe(const std::string& name, int number, const std::u16string& caption, HWND window,
                          const RECT& rect) {
    ShownButton shown{
        name, number, caption, 0, std::nullopt, CaptionWidth(window, caption), ClientWidth(window)};
    PlatformTesting::ClearPlannedStarts();
    Tap(rect);
    auto starts = PlatformTesting::PlannedStarts();
    if (!starts.empty())
        shown.start = starts.front();
    if (number >= 0)
        shown.line = LineOfEntry(static_cast<int>(SendMessageW(sectionList_, LB_GETCURSEL, 0, 0)));
    return shown;
}

void Walker::Record(int page, bool fileLayout) {
    PlatformTesting::PumpPending();
    ScreenState state = Read(page);
    ShownScreen screen;
    screen.section = CurrentSection();
    screen.page = page;
    screen.large = state.large;
    screen.fileLayout = fileLayout;
    screen.fileName = "section" + std::to_string(screen.section + 1) + "-page" + std::to_string(page) + "-" +
                      (state.large ? "large" : "small") + ".png";
    PlatformTesting::WriteSnapshot(plan_.outFolder + "/" + screen.fileName);
    screen.volume = PlatformTesting::PlannedVolume();
    // The places the display filled on this page; one without a shown button has an entry that shows none.
    int slots = state.large ? 8 : 16;
    int offset = state.indicator ? (page - 1) * (slots - 1) : 0;
    int placed = std::min(slots - (state.indicator ? 1 : 0), state.entryCount - offset);
    for (int n = 0; n < placed; ++n) {
        bool shown = std::any_of(state.grid.begin(), state.grid.end(),
                                 [&](const GridButton& b) { return b.number == n; });
        if (!shown && fileLayout)
            screen.hiddenEntryLines.push_back(LineOfEntry(offset + n));
    }
    // The snapshot comes first: a tap moves the section list's selection.
    for (const GridButton& button : state.grid) {
        if (state.indicator && &button == &state.grid.back())
            screen.indicator = button.caption;
        else
            screen.programs.push_back(Probe("button " + std::to_string(button.number), button.number,
                                            button.caption, button.window, button.rect));
    }
    for (const auto& [place, info] : state.extras)
        screen.extras.push_back(Probe(place->name, -1, info.text, info.handle, info.screenRect));
    walk_.screens.push_back(std::move(screen));
}

// Records the pages of the current section in the layout now in force, from the first to the last one,
// and stays on the last. False when the tap bound ends the walk.
bool Walker::WalkPages(bool fileLayout) {
    for (int page = 1;; ++page) {
        Record(page, fileLayout);
        ScreenState state = Read(page);
        if (!state.indicator || state.LastPage())
            return true;
        if (!WalkTap(state.grid.back().rect))
            return false;
    }
}

// From the first page of a section: on to its last page, then one tap further into the next section.
bool Walker::MoveToNextSection() {
    for (int page = 1;; ++page) {
        ScreenState state = Read(page);
        if (!state.indicator)
            return false;
        bool last = state.LastPage();
        if (!WalkTap(state.grid.back().rect))
            return false;
        if (last)
            return true;
    }
}

Walk Walker::Run() {
    for (const auto& info : PlatformTesting::ListWindows()) {
        if (info.parent == nullptr && info.className == u"zuWindow")
            mainWindow_ = info.handle;
    }
    ClientToScreen(mainWindow_, &origin_);
    for (const auto& info : PlatformTesting::ListWindows()) {
        if (info.className != u"LISTBOX")
            continue;
        if (SameRect(info.screenRect, Rect(SectionListPlace)))
            sectionList_ = info.handle;
        else
            fileLines_ = info.handle;
    }
    recorder_ = std::make_unique<PassRecorder>(fileLines_, sectionList_);
    PlatformTesting::ClearPlannedStarts();
    PlatformTesting::RunUntil(PlatformTesting::Now() + PastStartTick);
    walk_.autostarts = PlatformTesting::PlannedStarts();
    // The file as the shell read it into its hidden list.
    std::vector<std::u16string> lines;
    LRESULT count = SendMessageW(fileLines_, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i)
        lines.push_back(ListText(fileLines_, i));
    walk_.file = ClassifyLines(std::move(lines));
    std::set<size_t> walked;
    // A section the walk comes back to (the first one, after the last) ends it.
    while (walked.insert(CurrentSection()).second) {
        if (!WalkPages(true))
            break;
        // The switch shows the section from its first page in the other layout; switching back shows the
        // first page in the file's layout again.
        if (!WalkTap(Rect(HotSpot)) || !WalkPages(false) || !WalkTap(Rect(HotSpot)))
            break;
        if (!LeadsToAnotherSection() || !MoveToNextSection())
            break;
    }
    walk_.passes = recorder_->TakePasses();
    recorder_.reset();
    return std::move(walk_);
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
