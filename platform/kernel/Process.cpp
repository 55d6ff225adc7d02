// Starting programs: CreateProcessW and ShellExecuteExW. A program is started with posix_spawn and an
// argument vector, never through a shell, in a session of its own so that it outlives the shell, with the
// signal mask and dispositions at their defaults and no descriptors but standard input, output and error.
#include "platform/Diagnostics.h"
#include "platform/Settings.h"
#include "platform/ShellApi.h"
#include "platform/WinBase.h"
#include "platform/WinUser.h"
#include "platform/crt/Utf8.h"
#include "platform/crt/WideRuntime.h"
#include "platform/kernel/ChildReaper.h"
#include "platform/kernel/CommandLine.h"
#include "platform/kernel/FileError.h"
#include "platform/kernel/HostPath.h"
#include "platform/kernel/KernelObject.h"
#include "platform/testing/DryRun.h"

#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

extern char** environ;

namespace {

// The programs that care learn the show state they were started with from this variable.
constexpr const char* ShowStateVariable = "STARTSHELL_SHOW_STATE";

// One started program, shared by its process and its thread handle.
struct Child {
    pid_t pid = 0;
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;

    void Ended(int status) {
        ended = true;
        if (WIFEXITED(status))
            exitCode = static_cast<DWORD>(WEXITSTATUS(status));
        else if (WIFSIGNALED(status))
            exitCode = 128u + static_cast<DWORD>(WTERMSIG(status));
    }
    // What a waitpid on the child returned.
    void Reaped(pid_t result, int status) {
        if (result == pid)
            Ended(status);
        else if (result < 0 && errno == ECHILD)
            ended = true; // reaped elsewhere; the exit code is lost
    }
    // Reaps the child if it has ended, without blocking.
    void Poll() {
        if (ended)
            return;
        int status = 0;
        pid_t result = waitpid(pid, &status, WNOHANG);
        Reaped(result, status);
    }
    ~Child() {
        Poll();
        if (!ended)
            AdoptOrphan(pid);
    }
};

struct ChildHandle : KernelObject {
    static constexpr KernelKind Kind = KernelKind::Child;
    ChildHandle() : KernelObject(Kind) {}
    std::shared_ptr<Child> child;
    bool isProcess = true;
};

Child* ChildOf(HANDLE handle, bool processOnly) {
    auto* object = FindKernelObject<ChildHandle>(handle);
    if (object == nullptr)
        return nullptr;
    if (processOnly && !object->isProcess) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return object->child.get();
}

DWORD ErrorOfSpawn(int error) {
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case ENOEXEC:
        return ERROR_BAD_EXE_FORMAT;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

bool IsExecutableFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view lowerCase) {
    return text.size() == lowerCase.size() && std::equal(text.begin(), text.end(), lowerCase.begin(),
                                                         [](WCHAR a, WCHAR b) { return towlower(a) == b; });
}

bool EndsWithExe(const std::u16string& name) {
    return name.size() >= 4 && EqualsIgnoringCase(std::u16string_view(name).substr(name.size() - 4), u".exe");
}

// The host program for a platform name: its file when that exists, else an executable "X" beside a
// missing "X.exe". Absolute, because a current folder given to the child must not change what it names.
std::string Absolute(const std::string& path) {
    char folder[4096];
    if (path.empty() || path.front() == '/' || getcwd(folder, sizeof folder) == nullptr)
        return path;
    return std::string(folder) + "/" + path;
}

struct Program {
    std::string path;
    DWORD error = ERROR_SUCCESS;
    std::string reason; // what went wrong, for the journal
};

bool HasFolder(const std::u16string& name) {
    return name.find_first_of(u"\\/") != std::u16string::npos;
}

// The file a platform name starts: the name itself, or an executable "X" for a missing "X.exe". An
// empty text when neither is there, with the error that says which part is missing.
std::string ExistingProgramFile(const std::u16string& name, DWORD& error) {
    std::string path = HostPath(name.c_str());
    struct stat status;
    if (stat(path.c_str(), &status) == 0)
        return path;
    error = FileErrorOf(errno, path);
    std::string stem = EndsWithExe(name) ? HostPath(name.substr(0, name.size() - 4).c_str()) : "";
    return !stem.empty() && IsExecutableFile(stem) ? stem : std::string();
}

// A name without a folder that is neither beside the shell nor in the current folder is looked for in
// the folders of PATH, as the device looks in its system folder; the "X.exe" rule holds there too.
std::string FindAlongPath(const std::u16string& name) {
    const char* variable = std::getenv("PATH");
    std::string folders = variable != nullptr ? variable : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = std::min(folders.find(':', start), folders.size());
        std::string folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty()) // the current folder, looked at already
            continue;
        DWORD ignored = ERROR_SUCCESS;
        std::string path = ExistingProgramFile(PlatformPath(folder) + u"\\" + name, ignored);
        if (!path.empty() && IsExecutableFile(path))
            return path;
    }
    return {};
}

Program ResolveProgram(const std::u16string& name) {
    DWORD missing = ERROR_FILE_NOT_FOUND;
    Program program{ExistingProgramFile(name, missing)};
    if (program.path.empty() && !name.empty() && !HasFolder(name))
        program.path = FindAlongPath(name);
    if (program.path.empty()) {
        program.path = HostPath(name.c_str());
        program.error = missing;
        program.reason =
            HasFolder(name) ? "no such file" : "not in the current folder, beside the shell or along PATH";
        return program;
    }
    if (!IsExecutableFile(program.path)) {
        // A file that may not be run is not a program, as a document is not one on the platform; a folder
        // cannot be opened as a program file at all.
        struct stat status;
        bool file = stat(program.path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
        program.error = file ? ERROR_BAD_EXE_FORMAT : ERROR_ACCESS_DENIED;
        program.reason = "not an executable file";
        return program;
    }
    program.path = Absolute(program.path);
    return program;
}

// The environment of the child: the shell's, with the show state it was given (or none), and without the
// device folder, which is the shell's own: a started program's module name is its own file.
std::vector<std::string> ChildEnvironment(int showState) {
    std::vector<std::string> variables;
    std::string prefix = std::string(ShowStateVariable) + "=";
    std::string deviceFolder = std::string("STARTSHELL_") + Settings::DeviceFolderSetting + "=";
    for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, prefix.c_str(), prefix.size()) != 0 &&
            std::strncmp(*variable, deviceFolder.c_str(), deviceFolder.size()) != 0)
            variables.emplace_back(*variable);
    }
    if (showState >= 0)
        variables.push_back(prefix + std::to_string(showState));
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

struct SpawnRequest {
    std::string program;
    std::vector<std::string> arguments; // argv, the program's own name first
    int showState = -1;                 // -1: none given
    std::string folder;                 // empty: the shell's
    bool searchPath = false;
};

// Starts the program; the child's pid, or 0 with the error set.
pid_t Spawn(SpawnRequest& request) {
    InstallChildReaper();
    ReapOrphans();
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t all;
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!request.folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, request.folder.c_str());

    std::vector<std::string> environment = ChildEnvironment(request.showState);
    std::vector<char*> argv = Pointers(request.arguments);
    std::vector<char*> envp = Pointers(environment);
    pid_t pid = 0;
    int error =
        request.searchPath
            ? posix_spawnp(&pid, request.program.c_str(), &actions, &attributes, argv.data(), envp.data())
            : posix_spawn(&pid, request.program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        Diagnostics::Failure("cannot start " + request.program + ": " + std::strerror(error));
        SetLastError(ErrorOfSpawn(error));
        return 0;
    }
    Diagnostics::Debug("started " + request.program + " (process " + std::to_string(pid) + ")");
    return pid;
}

HANDLE NewHandle(const std::shared_ptr<Child>& child, bool isProcess) {
    auto handle = std::make_unique<ChildHandle>();
    handle->child = child;
    handle->isProcess = isProcess;
    return AddKernelObject(std::move(handle));
}

std::shared_ptr<Child> NewChild(pid_t pid) {
    auto child = std::make_shared<Child>();
    child->pid = pid;
    if (pid == 0) { // a start of the dry run: ended at once, with code 0
        child->ended = true;
        child->exitCode = 0;
    }
    return child;
}

void FillInformation(pid_t pid, LPPROCESS_INFORMATION information) {
    std::shared_ptr<Child> child = NewChild(pid);
    // Without a record to return the handles in, nobody can wait: the child is an orphan from the start.
    if (information == nullptr)
        return;
    information->hProcess = NewHandle(child, true);
    information->hThread = NewHandle(child, false);
    information->dwProcessId = static_cast<DWORD>(pid);
    information->dwThreadId = static_cast<DWORD>(pid);
}

uint64_t NowMilliseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

void WaitForEnd(Child& child, DWORD milliseconds) {
    if (milliseconds == INFINITE) {
        int status = 0;
        pid_t result;
        do
            result = waitpid(child.pid, &status, 0);
        while (result < 0 && errno == EINTR);
        child.Reaped(result, status);
        return;
    }
    uint64_t deadline = NowMilliseconds() + milliseconds;
    // A pidfd becomes readable when the child ends, without reaping it; poll() gives the timeout.
    int descriptor = static_cast<int>(syscall(SYS_pidfd_open, child.pid, 0));
    for (child.Poll(); !child.ended; child.Poll()) {
        uint64_t now = NowMilliseconds();
        if (now >= deadline)
            break;
        if (descriptor >= 0) {
            pollfd ready{descriptor, POLLIN, 0};
            poll(&ready, 1, static_cast<int>(std::min<uint64_t>(deadline - now, 1u << 30)));
        } else {
            timespec step{0, 1000000}; // a kernel without pidfds: look every millisecond
            nanosleep(&step, nullptr);
        }
    }
    if (descriptor >= 0)
        close(descriptor);
}

bool IsOpenVerb(LPCWSTR verb) {
    return verb == nullptr || *verb == 0 || EqualsIgnoringCase(verb, u"open");
}

} // namespace

BOOL WINAPI CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, LPSECURITY_ATTRIBUTES,
                           LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID environment, LPCWSTR currentDirectory,
                           LPSTARTUPINFOW startupInfo, LPPROCESS_INFORMATION information) {
    if (information != nullptr)
        *information = PROCESS_INFORMATION{};
    if (environment != nullptr) { // the layer passes on the shell's own environment only
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<std::u16string> words = SplitCommandLine(commandLine != nullptr ? commandLine : u"");
    std::u16string name;
    if (applicationName != nullptr) {
        name = applicationName;
    } else if (!words.empty()) { // no name given: the command line's first word names the program
        name = words.front();
        words.erase(words.begin());
    }
    int showState = -1;
    if (startupInfo != nullptr && (startupInfo->dwFlags & STARTF_USESHOWWINDOW) != 0)
        showState = startupInfo->wShowWindow;
    Program program = ResolveProgram(name);
    if (DryRunActive()) {
        RecordPlannedStart({name, program.path, commandLine != nullptr ? commandLine : u"", showState, false,
                            program.error == ERROR_SUCCESS});
        FillInformation(0, information);
        return TRUE;
    }
    if (program.error != ERROR_SUCCESS) {
        Diagnostics::Failure(name.empty() ? "cannot start a program without a name"
                                          : "cannot start " + Absolute(program.path) + ": " + program.reason);
        SetLastError(program.error);
        return FALSE;
    }
    SpawnRequest request{program.path, {program.path}, showState};
    if (currentDirectory != nullptr && *currentDirectory != 0)
        request.folder = HostPath(currentDirectory);
    for (const auto& word : words)
        request.arguments.push_back(ToUtf8(word));
    pid_t pid = Spawn(request);
    if (pid == 0)
        return FALSE;
    FillInformation(pid, information);
    return TRUE;
}

DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    Child* child = ChildOf(handle, false);
    if (child == nullptr)
        return WAIT_FAILED;
    child->Poll();
    if (!child->ended && milliseconds > 0)
        WaitForEnd(*child, milliseconds);
    return child->ended ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL WINAPI GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
    Child* child = ChildOf(process, true);
    if (child == nullptr)
        return FALSE;
    if (exitCode == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    child->Poll();
    *exitCode = child->ended ? child->exitCode : STILL_ACTIVE;
    return TRUE;
}

// "open" (the default verb) hands the file to the desktop's opener, xdg-open, found on the PATH.
BOOL WINAPI ShellExecuteExW(LPSHELLEXECUTEINFOW info) {
    if (info == nullptr || info->cbSize != sizeof(SHELLEXECUTEINFOW)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->hProcess = nullptr;
    if (!IsOpenVerb(info->lpVerb)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::u16string file = info->lpFile != nullptr ? info->lpFile : u"";
    std::string path = Absolute(HostPath(file.c_str()));
    struct stat status;
    bool exists = !file.empty() && stat(path.c_str(), &status) == 0;
    pid_t pid = 0;
    if (DryRunActive()) {
        RecordPlannedStart({file, path, u"", info->nShow, true, exists});
    } else {
        if (!exists) {
            Diagnostics::Failure("cannot open " + path + ": no such file");
            SetLastError(ERROR_FILE_NOT_FOUND);
            return FALSE;
        }
        SpawnRequest request{"xdg-open", {"xdg-open", path}, info->nShow};
        if (info->lpDirectory != nullptr && *info->lpDirectory != 0)
            request.folder = HostPath(info->lpDirectory);
        request.searchPath = true;
        pid = Spawn(request);
        if (pid == 0)
            return FALSE;
    }
    std::shared_ptr<Child> child = NewChild(pid);
    if ((info->fMask & SEE_MASK_NOCLOSEPROCESS) != 0)
        info->hProcess = NewHandle(child, true);
    return TRUE;
}
