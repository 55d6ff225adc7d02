// The folder search of a large tree against a plain recursive directory walk doing the same work: every
// name lower-cased and matched against "*.exe", the full path of each match made. The argument is the
// number of files: 50 a folder, in 20 top folders, one in a hundred a program.
#include "elements/FileSearch.h"
#include "platform/kernel/HostPath.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int TopFolders = 20;
constexpr int FilesEach = 50;

// Each tree is made once and kept: writing 100 000 files takes longer than the figures themselves.
std::string Tree(int64_t files) {
    const int64_t foldersEach = files / FilesEach / TopFolders;
    std::string path =
        (std::filesystem::temp_directory_path() / ("startshell-bench-tree-" + std::to_string(files)))
            .string();
    if (std::filesystem::exists(path + "/complete"))
        return path;
    std::filesystem::remove_all(path);
    const char* programCases[] = {"Prog%d.EXE", "tool%d.exe", "Game%d.Exe"};
    int file = 0;
    for (int top = 0; top < TopFolders; ++top) {
        for (int64_t folder = 0; folder < foldersEach; ++folder) {
            std::string dir = path + "/Top" + std::to_string(top) + "/Folder" + std::to_string(folder);
            std::filesystem::create_directories(dir);
            for (int i = 0; i < FilesEach; ++i, ++file) {
                char name[32];
                if (file % 100 == 0)
                    std::snprintf(name, sizeof name, programCases[(file / 100) % 3], file);
                else
                    std::snprintf(name, sizeof name, "data%d.txt", file);
                std::ofstream(dir + "/" + name).put('\0');
            }
        }
    }
    std::ofstream(path + "/complete").put('\0');
    return path;
}

// Counts what the search reports.
struct Tally : Element {
    int32_t found = 0;
    static void Add(void* self, Value*, uint16_t) { ++static_cast<Tally*>(self)->found; }
};

void FolderSearch(benchmark::State& state) {
    CurrentDispatch = FireLink;
    Tally tally;
    FileSearch search;
    search.Mask = WString(u"*.exe");
    int64_t files = state.range(0);
    search.Folder = WString(PlatformPath(Tree(files) + "/").c_str());
    search.FullPath = 1;
    search.OnFound = NewLink(&tally, &Tally::Add, 0);
    for (auto _ : state) {
        tally.found = 0;
        FileSearch::Search(&search, nullptr, 0);
    }
    if (tally.found != files / 100)
        state.SkipWithError("the search missed programs");
    state.SetItemsProcessed(state.iterations() * files);
}

bool MatchesExe(const std::string& lower) {
    return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".exe") == 0;
}

void Walk(const std::string& folder, std::vector<std::string>& found) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        if (entry->d_type == DT_DIR) {
            Walk(folder + entry->d_name + "/", found);
            continue;
        }
        std::string name = entry->d_name;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (MatchesExe(name))
            found.push_back(folder + name);
    }
    closedir(dir);
}

void PlainDirectoryWalk(benchmark::State& state) {
    int64_t files = state.range(0);
    std::string root = Tree(files) + "/";
    size_t found = 0;
    for (auto _ : state) {
        std::vector<std::string> paths;
        Walk(root, paths);
        found = paths.size();
        benchmark::DoNotOptimize(paths.data());
    }
    if (static_cast<int64_t>(found) != files / 100)
        state.SkipWithError("the walk missed programs");
    state.SetItemsProcessed(state.iterations() * files);
}

} // namespace

// The floor runs first, on a heap no search has been through.
BENCHMARK(PlainDirectoryWalk)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(100000)->Arg(300000);
BENCHMARK(FolderSearch)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(100000)->Arg(300000);
BENCHMARK_MAIN();
