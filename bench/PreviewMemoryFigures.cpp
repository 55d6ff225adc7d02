// The preview's peak memory on a large list file against the shell's own on the same file. Each side runs
// in a child process of its own, forked before either has touched the layer, and its peak resident memory
// is the kernel's count (wait4) once it has ended: the shell's network loaded past its start tick, and
// the whole preview (its walk, pictures, checks and report).
//
//   PreviewMemoryFigures [ENTRIES]      (default 100000)  prints "peak-kb shell N" and "peak-kb preview N"
#include "app/preview/Preview.h"
#include "platform/kernel/HostPath.h"
#include "platform/testing.h"
#include "platform/windows.h"
#include "runtime/Delivery.h"
#include "runtime/Lifecycle.h"
#include "runtime/StartList.h"
#include "scheme/Scheme.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Sections = 4;

// Sections of program lines with captions, as a large device would list them.
void WriteList(const std::string& folder, int entries) {
    std::ofstream out(folder + "/Resurs.txt", std::ios::binary);
    int each = entries / Sections;
    for (int section = 0; section < Sections; ++section) {
        out << "#" << section % 2 << ";50\r\n";
        for (int i = 0; i < each; ++i)
            out << "\\Programs\\Section" << section << "\\program" << i << ".exe;Program " << i << "\r\n";
        out << "&>>  %1 / %2  >>\r\n";
    }
}

// The shell as it stands once it has read the file: its network built on the headless screen and run past
// the start tick, with nothing started.
int RunShell(const std::string& folder) {
    PlatformTesting::SetDryRun(true);
    PlatformTesting::SetModuleFileName(PlatformPath(folder + "/startshell"));
    InstanceHandle = reinterpret_cast<HINSTANCE>(GetModuleHandleW(nullptr));
    TheScheme = new Scheme;
    CurrentDispatch = FireLink;
    FireStartList();
    PlatformTesting::RunUntil(PlatformTesting::Now() + 800);
    delete TheScheme;
    TheScheme = nullptr;
    return 0;
}

int RunWholePreview(const std::string& folder) {
    std::ostringstream out, err;
    return RunPreview({folder, "--out", folder + "/screens"}, out, err) == 0 ? 0 : 1;
}

long PeakKilobytes(int (*work)(const std::string&), const std::string& folder) {
    pid_t child = fork();
    if (child == 0)
        _exit(work(folder));
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    int entries = argc > 1 ? std::atoi(argv[1]) : 100000;
    setenv("STARTSHELL_BACKEND", "headless", 1);
    setenv("STARTSHELL_CODEPAGE", "1252", 1);
    std::string folder =
        (std::filesystem::temp_directory_path() / ("startshell-preview-memory-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(folder);
    WriteList(folder, entries);
    long shell = PeakKilobytes(RunShell, folder);
    long preview = PeakKilobytes(RunWholePreview, folder);
    std::filesystem::remove_all(folder);
    if (shell < 0 || preview < 0) {
        std::fprintf(stderr, "PreviewMemoryFigures: a run failed\n");
        return 1;
    }
    std::printf("entries %d\npeak-kb shell %ld\npeak-kb preview %ld\n", entries, shell, preview);
    return 0;
}
