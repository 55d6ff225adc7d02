// A child is waited for by whoever holds a handle to it (WaitForSingleObject, GetExitCodeProcess, the
// close of its last handle), always with waitpid on its own pid, so the exit status stays there for the
// holder and no other part of the process loses a child it waits for. Once the last handle is gone nobody
// asks any more, and a child that ends later would stay a zombie until the next layer call. So such
// orphans go into a table of atomic slots, and the SIGCHLD handler reaps exactly the pids in that table:
// waitpid with WNOHANG and atomic exchanges only, both safe in a signal handler. The signal may never come
// (blocked, or taken by another handler), so the layer sweeps the table at its own quiet moments as well.
// SIGCHLD is not ignored (that would make every child unwaitable), and the handler that was there before
// ours is called after it.
#include "platform/kernel/ChildReaper.h"

#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <vector>

namespace {

constexpr size_t SlotCount = 1024;
std::atomic<pid_t> Slots[SlotCount]; // 0: free
std::vector<pid_t> Overflow;         // only touched outside the handler
struct sigaction Previous;
bool Installed = false;

// Reaps the pid of the slot if it has ended; whoever reaps it frees the slot.
void ReapSlot(std::atomic<pid_t>& slot) {
    pid_t pid = slot.load();
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid)
        slot.compare_exchange_strong(pid, 0);
}

void OnChildEnded(int signal, siginfo_t* info, void* context) {
    int savedErrno = errno;
    for (auto& slot : Slots)
        ReapSlot(slot);
    errno = savedErrno;
    if ((Previous.sa_flags & SA_SIGINFO) != 0) {
        if (Previous.sa_sigaction != nullptr)
            Previous.sa_sigaction(signal, info, context);
    } else if (Previous.sa_handler != SIG_DFL && Previous.sa_handler != SIG_IGN) {
        Previous.sa_handler(signal);
    }
}

} // namespace

void InstallChildReaper() {
    if (Installed)
        return;
    struct sigaction action {};
    action.sa_sigaction = OnChildEnded;
    action.sa_flags = SA_SIGINFO | SA_RESTART | SA_NOCLDSTOP;
    sigemptyset(&action.sa_mask);
    Installed = sigaction(SIGCHLD, &action, &Previous) == 0;
}

void AdoptOrphan(pid_t pid) {
    InstallChildReaper();
    for (auto& slot : Slots) {
        pid_t free = 0;
        if (slot.compare_exchange_strong(free, pid)) {
            // It may have ended before it had a slot, its signal handled already: look once more.
            ReapSlot(slot);
            return;
        }
    }
    Overflow.push_back(pid);
}

void ReapOrphans() {
    for (auto& slot : Slots)
        ReapSlot(slot);
    std::erase_if(Overflow, [](pid_t pid) {
        pid_t result = waitpid(pid, nullptr, WNOHANG);
        return result == pid || (result < 0 && errno == ECHILD);
    });
}
