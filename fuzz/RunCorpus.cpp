// Runs every file of the fuzzer's corpus through the same harness, as a regression test with any compiler:
// once, and then again, so that a shell that leaves something behind in the process (the fuzzer runs
// thousands one after another) shows as a heap that grows from round to round.
#include "fuzz/LiveHeap.h"
#include "fuzz/ResursHarness.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no corpus files in %s\n", argv[1]);
        return 1;
    }
    std::vector<std::string> inputs;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        inputs.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The first round fills what is made once for all (fonts, glyphs, the code page tables).
    constexpr int Rounds = 4;
    // What a shell may leave behind: a few hundred bytes, the identities of the folders it listed among them.
    // A shell that kept its widgets, links or drawing objects left tens of kilobytes.
    constexpr size_t AllowedBytesPerShell = 1024;
    const size_t allowedGrowth = AllowedBytesPerShell * inputs.size() * (Rounds - 1);
    size_t afterFirst = 0;
    for (int round = 0; round < Rounds; ++round) {
        for (size_t i = 0; i < inputs.size(); ++i) {
            if (round == 0)
                std::fprintf(stderr, "%s\n", files[i].filename().c_str());
            RunResursInput(reinterpret_cast<const uint8_t*>(inputs[i].data()), inputs[i].size());
        }
        if (round == 0)
            afterFirst = LiveHeapBytes();
    }
    size_t afterAll = LiveHeapBytes();
    std::printf("%zu inputs, at most %llu deliveries in one step; live heap %zu bytes after the first "
                "round, %zu after %d\n",
                files.size(), static_cast<unsigned long long>(MostDeliveriesPerStep()), afterFirst, afterAll,
                Rounds);
    if (afterAll > afterFirst + allowedGrowth) {
        std::fprintf(stderr, "the heap grew by %zu bytes over %d more rounds of the corpus\n",
                     afterAll - afterFirst, Rounds - 1);
        return 1;
    }
    return 0;
}
