#include "fuzz/ResursHarness.h"

#include "fuzz/CleanShell.h"
#include "platform/crt/Utf8.h"
#include "platform/crt/WideRuntime.h"
#include "runtime/Delivery.h"
#include "text/Globals.h"
#include "text/WString.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Far above what any list file of the fuzzer's size needs for one step, far below a hang.
constexpr uint64_t DeliveryBound = 20'000'000;

uint64_t deliveries = 0;
uint64_t mostDeliveries = 0;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "shell rule broken: %s\n", what.c_str());
    std::abort();
}

// Every send and every data-link read passes here, so a network that loops for ever stops at the bound.
void CountingDispatch(Link* link, Value* value) {
    if (++deliveries > DeliveryBound)
        Fail("one step took more than " + std::to_string(DeliveryBound) + " deliveries");
    FireLink(link, value);
}

void BeginStep() {
    deliveries = 0;
}

void EndStep() {
    mostDeliveries = std::max(mostDeliveries, deliveries);
}

// The list file as the shell's lines: the ANSI text converted as the loader converts it, cut at line
// feeds, a carriage return before a line feed dropped.
std::vector<std::u16string> ListLines(const std::string& bytes) {
    std::unique_ptr<WCHAR[]> wide(WString::FromNarrow(bytes.c_str()));
    std::u16string text(wide.get());
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos)
            end = text.size();
        std::u16string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r' && end < text.size())
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool IsFolderLine(const std::u16string& line) {
    return !line.empty() && line.find_first_of(u"*$#&") == std::u16string::npos &&
           line.find(u".exe") == std::u16string::npos;
}

// A tree of the harness's own, made once for the process, that inputs name as "~": nested folders, links
// to folders in a circle and in a diamond (walking every way through its levels would take 2^20 walks), a
// file that is a dangling link and a folder nobody may read.
class FixtureTree {
public:
    static constexpr int DiamondLevels = 20;

    FixtureTree() {
        tree.Write("Tools/Editor.exe", "");
        tree.Write("Tools/readme.txt", "");
        tree.Write("Tools/Deep/Nested/Deeper/calc.EXE", "");
        tree.MakeFolder("Circle/Inner");
        std::filesystem::create_directory_symlink(tree.Host("Circle"), tree.Host("Circle/Inner/Back"));
        std::filesystem::create_directory_symlink(tree.Path(), tree.Host("Circle/Root"));
        for (int k = 0; k <= DiamondLevels; ++k) {
            std::string level = "Diamond/L" + std::to_string(k);
            tree.Write(level + "/f" + std::to_string(k) + ".exe", "");
            if (k < DiamondLevels) {
                std::string next = tree.Host("Diamond/L" + std::to_string(k + 1));
                std::filesystem::create_directory_symlink(next, tree.Host(level + "/a"));
                std::filesystem::create_directory_symlink(next, tree.Host(level + "/b"));
            }
        }
        std::filesystem::create_symlink(tree.Host("gone.exe"), tree.Host("Dangling.exe"));
        tree.Write("Locked/secret.exe", "");
        std::filesystem::permissions(tree.Host("Locked"), std::filesystem::perms::none);
    }
    ~FixtureTree() {
        // Given back, so that the folder can be removed with everything in it.
        std::error_code ignored;
        std::filesystem::permissions(tree.Host("Locked"), std::filesystem::perms::owner_all, ignored);
    }

    // The tree's platform path, without its trailing "\".
    std::string Root() const {
        std::u16string root = tree.PlatformPath();
        return ToUtf8(root.substr(0, root.size() - 1));
    }

private:
    TempFolder tree;
};

// "~" names the harness's tree.
std::string WithFixturePaths(const std::string& file, const std::string& root) {
    std::string named;
    for (char c : file)
        named += c == '~' ? root : std::string(1, c);
    return named;
}

// "\x01", then a byte e and a byte n, then n % 8 + 1 bytes: these bytes 2^(e % 21) times, so that a short
// input can make a long line (a template of a quarter of a million placeholders, where quadratic work
// would run for minutes). The repeated bytes hold no line feed: long lines, not many lines. The whole file
// stays below MaxExpanded bytes, so that linear work on it (a caption of half a million characters drawn
// on every paint) stays well inside the run's time limit for one input under the sanitizers.
constexpr size_t MaxExpanded = size_t{1} << 19;

std::string Expanded(const std::string& file) {
    std::string expanded;
    for (size_t at = 0; at < file.size(); ++at) {
        if (file[at] != '\x01' || at + 2 >= file.size()) {
            expanded += file[at];
            continue;
        }
        size_t times = size_t{1} << (static_cast<uint8_t>(file[at + 1]) % 21);
        size_t length = std::min<size_t>(static_cast<uint8_t>(file[at + 2]) % 8 + 1, file.size() - at - 3);
        std::string unit = file.substr(at + 3, length);
        at += 2 + length;
        if (unit.empty() || unit.find('\n') != std::string::npos)
            continue;
        for (size_t i = 0; i < times && expanded.size() + unit.size() <= MaxExpanded; ++i)
            expanded += unit;
    }
    return expanded;
}

bool StartsWith(const std::u16string& text, const std::u16string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A folder line is searched through the whole tree below it; the run keeps the search inside its own
// temporary folder and the harness's tree, so it leaves out files whose folder lines name a folder
// elsewhere.
bool StaysInside(const std::vector<std::u16string>& lines, const std::u16string& fixture) {
    for (const auto& line : lines) {
        if (!IsFolderLine(line))
            continue;
        bool elsewhere = line[0] == u'\\' || line[0] == u'/';
        bool inFixture = line == fixture || StartsWith(line, fixture + u"\\");
        if (line.find(u"..") != std::u16string::npos || (elsewhere && !inFixture))
            return false;
    }
    return true;
}

std::u16string Lower(std::u16string text) {
    _wcslwr(text.data());
    return text;
}

// A start names a program of the file: its name occurs in the file's text, or it lies under one of the
// file's folder lines (a folder-search result), either as written or beside the executable.
void CheckStarts(const std::vector<std::u16string>& lines, const std::u16string& exeFolder) {
    std::u16string text;
    for (const auto& line : lines)
        text += Lower(line) + u'\n';
    for (const auto& start : PlatformTesting::PlannedStarts()) {
        std::u16string name = Lower(start.applicationName);
        std::vector<std::u16string> forms{name};
        if (StartsWith(name, exeFolder))
            forms.push_back(name.substr(exeFolder.size()));
        bool known = false;
        for (const auto& form : forms) {
            known = known || text.find(form) != std::u16string::npos;
            for (const auto& line : lines)
                known = known || (IsFolderLine(line) && StartsWith(form, Lower(line)));
        }
        if (!known)
            Fail("started a program the file does not name: " + ToUtf8(start.applicationName));
    }
}

class ActionStream {
public:
    ActionStream(const uint8_t* first, const uint8_t* last) : next(first), end(last) {}
    bool Empty() const { return next == end; }
    uint8_t Take() { return next == end ? 0 : *next++; }

private:
    const uint8_t* next;
    const uint8_t* end;
};

void TapVisibleButton(uint8_t choice) {
    std::vector<RECT> buttons;
    for (const auto& info : PlatformTesting::ListWindows()) {
        if (info.visible && info.className == u"BUTTON")
            buttons.push_back(info.screenRect);
    }
    if (buttons.empty())
        return;
    const RECT& r = buttons[choice % buttons.size()];
    PlatformTesting::Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Performs one action; false once the shell has ended.
bool Perform(CleanShell& shell, ActionStream& actions) {
    uint8_t action = actions.Take();
    switch (action % 6) {
    case 0:
    case 1:
        TapVisibleButton(actions.Take());
        break;
    case 2: // the hidden spot between the grids switches the layout
        CleanShell::TapClient(117, 120);
        break;
    case 3: // a battery tick with a new charge, or with the battery gone
        shell.SetBattery(actions.Take() % 102 - 1);
        return CleanShell::RunFor(10'000);
    case 4: {
        SIZE screen = PlatformTesting::ScreenSize();
        int x = actions.Take() % std::max<LONG>(screen.cx, 1);
        int y = actions.Take() % std::max<LONG>(screen.cy, 1);
        PlatformTesting::Tap(x, y);
        break;
    }
    default:
        return CleanShell::RunFor(actions.Take() * 10u);
    }
    return PlatformTesting::PumpPending();
}

} // namespace

uint64_t MostDeliveriesPerStep() {
    return mostDeliveries;
}

void RunResursInput(const uint8_t* data, size_t size) {
    static bool layerSet = (UseHeadlessLayer(), true);
    (void)layerSet;
    static FixtureTree fixture;
    const uint8_t* split = std::find(data, data + size, uint8_t{0});
    std::string file = WithFixturePaths(
        Expanded(std::string(reinterpret_cast<const char*>(data), split - data)), fixture.Root());
    std::vector<std::u16string> lines = ListLines(file);
    if (!StaysInside(lines, FromUtf8(fixture.Root())))
        return;
    CleanShell shell;
    shell.WriteList(file);
    // A small tree for the folder lines to find.
    shell.Folder().Write("Games/Chess.EXE", "");
    shell.Folder().Write("Games/Cards/solitaire.exe", "");
    shell.Folder().Write("Games/readme.txt", "");
    shell.Folder().Write("Programs/Notes.exe", "");
    std::u16string exeFolder = Lower(shell.Folder().Platform());
    const uint8_t* end = data + size;
    ActionStream actions(split == end ? end : split + 1, end);
    BeginStep();
    bool running = shell.Start(CountingDispatch);
    EndStep();
    // Timers, the click sound and the special folders hang on the main window.
    if (FirstMainWindow == nullptr)
        Fail("the shell came up without its main window");
    while (running && !actions.Empty()) {
        BeginStep();
        running = Perform(shell, actions);
        EndStep();
    }
    CheckStarts(lines, exeFolder);
}
