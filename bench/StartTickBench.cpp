// The start tick for a large list file (load, autostart pass, the first section onto the buttons, the
// paint) against reading the same file and splitting its lines at ";" in plain C++. The argument is the
// number of program lines, in ten sections.
#include "fuzz/CleanShell.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int Sections = 10;

std::string LargeList(int64_t lines) {
    std::string text;
    for (int section = 0; section < Sections; ++section) {
        text += '#';
        text += std::to_string(section % 2) + ";50\r\n";
        for (int64_t i = 0; i < lines / Sections; ++i) {
            text += "\\Programs\\Section";
            text += std::to_string(section) + "\\program" + std::to_string(i) + ".exe;Program " +
                    std::to_string(i) + "\r\n";
        }
        text += "&>>  %1 / %2  >>\r\n";
    }
    return text;
}

void StartTick(benchmark::State& state) {
    UseHeadlessLayer();
    std::string list = LargeList(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            CleanShell shell;
            shell.WriteList(list);
            shell.Build();
            state.ResumeTiming();
            bool running = CleanShell::RunPastStartTick();
            state.PauseTiming();
            if (!running)
                state.SkipWithError("the shell ended at its start tick");
        }
        state.ResumeTiming();
    }
}

// Reads the file and splits each line into the path before the first ";" and the caption after it.
void PlainReadAndSplit(benchmark::State& state) {
    UseHeadlessLayer();
    CleanShell shell;
    shell.WriteList(LargeList(state.range(0)));
    std::string path = shell.Folder().Host("Resurs.txt");
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::string bytes;
        char buffer[4096];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.append(buffer, read);
        std::fclose(file);
        std::vector<std::pair<std::string, std::string>> entries;
        size_t start = 0;
        while (start < bytes.size()) {
            size_t end = bytes.find('\n', start);
            if (end == std::string::npos)
                end = bytes.size();
            std::string line = bytes.substr(start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            size_t cut = line.find(';');
            entries.emplace_back(line.substr(0, cut), cut == std::string::npos ? "" : line.substr(cut + 1));
            start = end + 1;
        }
        benchmark::DoNotOptimize(entries.data());
    }
}

} // namespace

// The floor runs first: after hundreds of shells the heap slows the floor's many small allocations (0.19 ms
// instead of 0.11 here), which would flatter the ratio.
BENCHMARK(PlainReadAndSplit)->Unit(benchmark::kMillisecond)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(StartTick)->Unit(benchmark::kMillisecond)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK_MAIN();
