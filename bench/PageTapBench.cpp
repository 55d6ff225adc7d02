// A tap on the page indicator until the next page is painted, on the headless screen (the paint goes into
// the framebuffer; presenting it is the display's own cost). Its floor is one frame at 60 Hz.
#include "fuzz/CleanShell.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr double FrameAt60HzMs = 1000.0 / 60.0;

// Three pages of the small layout: the last button of each is the indicator.
std::string ThreePages() {
    std::string text;
    for (int i = 0; i < 45; ++i)
        text += "\\Programs\\program" + std::to_string(i) + ".exe;Program " + std::to_string(i) + "\r\n";
    return text;
}

bool IndicatorCentre(POINT& centre) {
    for (const auto& info : PlatformTesting::ListWindows()) {
        if (info.visible && info.className == u"BUTTON" && info.text.find(u" / ") != std::u16string::npos) {
            centre = {(info.screenRect.left + info.screenRect.right) / 2,
                      (info.screenRect.top + info.screenRect.bottom) / 2};
            return true;
        }
    }
    return false;
}

void PageIndicatorTap(benchmark::State& state) {
    UseHeadlessLayer();
    CleanShell shell;
    shell.WriteList(ThreePages());
    POINT centre{};
    if (!shell.Start() || !IndicatorCentre(centre)) {
        state.SkipWithError("no page indicator on the screen");
        return;
    }
    for (auto _ : state) {
        PlatformTesting::Tap(centre.x, centre.y);
        PlatformTesting::PumpPending();
    }
    state.counters["frame_at_60Hz_ms"] = FrameAt60HzMs;
}

} // namespace

BENCHMARK(PageIndicatorTap)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
