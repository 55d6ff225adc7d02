// Many taps on the demo screens with the virtual clock running: the live heap after them must stay
// within a few percent of the live heap after the first thousand, so nothing grows with use.
//
//   TapSoak DEMO-FOLDER TAPS
#include "fuzz/CleanShell.h"
#include "fuzz/LiveHeap.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr size_t WarmTaps = 1000;
constexpr double AllowedGrowth = 0.03;

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Every visible button but the two that close the shell.
std::vector<RECT> TapTargets() {
    std::vector<RECT> targets;
    for (const auto& info : PlatformTesting::ListWindows()) {
        if (info.visible && info.className == u"BUTTON" && info.text != u"X")
            targets.push_back(info.screenRect);
    }
    return targets;
}

// One tap of the walk: a program, extra or page button in turn, the layout spot every seventh time.
bool Tap(CleanShell& shell, size_t number) {
    if (number % 7 == 6) {
        CleanShell::TapClient(117, 120);
    } else {
        std::vector<RECT> targets = TapTargets();
        if (!targets.empty()) {
            const RECT& r = targets[number % targets.size()];
            PlatformTesting::Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        }
    }
    if (number % 500 == 0)
        shell.SetBattery(static_cast<int>(number / 500 % 101));
    // Starts are only recorded in the dry run; forgetting them keeps the record out of the figure.
    PlatformTesting::ClearPlannedStarts();
    return CleanShell::RunFor(100);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DEMO-FOLDER TAPS\n", argv[0]);
        return 2;
    }
    size_t taps = std::strtoul(argv[2], nullptr, 10);
    if (taps <= WarmTaps) {
        std::fprintf(stderr, "TapSoak: more than %zu taps are needed\n", WarmTaps);
        return 2;
    }
    // Read before the shell makes its own folder the current one.
    std::ifstream in(std::string(argv[1]) + "/Resurs.txt", std::ios::binary);
    std::string list((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (list.empty()) {
        std::fprintf(stderr, "TapSoak: no Resurs.txt in %s\n", argv[1]);
        return 2;
    }
    UseHeadlessLayer();
    CleanShell shell;
    shell.WriteList(list);
    shell.Folder().Write("Programs/Games/Chess.exe", "");
    shell.Folder().Write("Programs/Games/Cards/Solitaire.EXE", "");
    if (!shell.Start()) {
        std::fprintf(stderr, "TapSoak: the shell ended at its start\n");
        return 1;
    }
    size_t warm = 0;
    long warmPeak = 0;
    for (size_t number = 0; number < taps; ++number) {
        if (!Tap(shell, number)) {
            std::fprintf(stderr, "TapSoak: the shell ended after %zu taps\n", number + 1);
            return 1;
        }
        if (number + 1 == WarmTaps) {
            warm = LiveHeapBytes();
            warmPeak = PeakResidentKilobytes();
        }
    }
    size_t last = LiveHeapBytes();
    long lastPeak = PeakResidentKilobytes();
    double growth = warm == 0 ? 0.0 : (static_cast<double>(last) - static_cast<double>(warm)) / warm;
    std::printf("taps %zu: live heap %zu bytes after %zu, %zu after all (%+.2f%%); peak resident %ld kB "
                "after %zu, %ld kB after all\n",
                taps, warm, WarmTaps, last, growth * 100.0, warmPeak, WarmTaps, lastPeak);
    if (warm == 0 || growth > AllowedGrowth) {
        std::fprintf(stderr, "TapSoak: the heap grew by more than %.0f%%\n", AllowedGrowth * 100.0);
        return 1;
    }
    return 0;
}
