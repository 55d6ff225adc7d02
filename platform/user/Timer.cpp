#include "platform/user/Timer.h"

#include "platform/Settings.h"
#include "platform/WinBase.h"
#include "platform/user/WindowTree.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct TimerRecord {
    HWND window = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    DWORD due = 0;
};

// In the order of setting, so that of two timers due at once the older fires first.
std::vector<TimerRecord>& Timers() {
    static std::vector<TimerRecord> timers;
    return timers;
}

bool IsDue(DWORD due, DWORD now) {
    return static_cast<int32_t>(now - due) >= 0;
}

bool Concerns(const TimerRecord& timer, HWND filter) {
    return filter == nullptr || IsDescendantOrSelf(timer.window, filter);
}

TimerRecord* FindTimer(HWND window, UINT_PTR id) {
    for (TimerRecord& timer : Timers())
        if (timer.window == window && timer.id == id)
            return &timer;
    return nullptr;
}

// A timer without a window gets an identifier of the layer's choosing, unused by the others.
UINT_PTR FreeIdentifier() {
    static UINT_PTR next = 0;
    do
        next = next >= 0x7FFF ? 1 : next + 1;
    while (FindTimer(nullptr, next) != nullptr);
    return next;
}

} // namespace

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC timerProc) {
    if (window != nullptr && FindWindow(window) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // A period of 0 would come due again at once and never let the queue rest. A longer one than the
    // longest (a negative one passed on as unsigned among them) is the longest, as on the platform: else it
    // would seem overdue at once on the clock's 32 bits.
    elapse = std::clamp<UINT>(elapse, 1, USER_TIMER_MAXIMUM);
    TimerRecord* timer = FindTimer(window, id);
    if (timer == nullptr) {
        Timers().push_back(TimerRecord{window, window != nullptr ? id : FreeIdentifier()});
        timer = &Timers().back();
    }
    timer->elapse = elapse;
    timer->proc = timerProc;
    timer->due = GetTickCount() + elapse;
    // A window's timer 0 is a timer like any other; the call still answers with a nonzero success.
    return timer->id != 0 ? timer->id : 1;
}

BOOL WINAPI KillTimer(HWND window, UINT_PTR id) {
    auto& timers = Timers();
    auto found = std::find_if(timers.begin(), timers.end(),
                              [&](const TimerRecord& t) { return t.window == window && t.id == id; });
    if (found == timers.end())
        return FALSE;
    timers.erase(found);
    return TRUE;
}

namespace {

// For the start-up figures, beside the backend's frame reports: the moment each timer message is taken, so
// that a harness can tell the frames painted after the first tick from those before it.
void ReportTick() {
    static const bool reporting = Settings::Get("REPORT_FRAMES") == "1";
    if (!reporting)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "tick at %.3f ms\n", now.tv_sec * 1000.0 + now.tv_nsec / 1e6);
}

} // namespace

bool TakeDueTimer(MSG* msg, HWND filter, DWORD now, bool remove) {
    TimerRecord* earliest = nullptr;
    for (TimerRecord& timer : Timers())
        if (Concerns(timer, filter) && IsDue(timer.due, now) &&
            (earliest == nullptr || static_cast<int32_t>(timer.due - earliest->due) < 0))
            earliest = &timer;
    if (earliest == nullptr)
        return false;
    *msg = MSG{earliest->window, WM_TIMER, earliest->id, reinterpret_cast<LPARAM>(earliest->proc), now, {}};
    // One WM_TIMER at most is pending for a timer: the next period starts when this one is read.
    if (remove) {
        earliest->due = now + earliest->elapse;
        ReportTick();
    }
    return true;
}

DWORD TimeToNextTimer(DWORD now, HWND filter) {
    DWORD shortest = INFINITE;
    for (const TimerRecord& timer : Timers()) {
        if (!Concerns(timer, filter))
            continue;
        DWORD wait = IsDue(timer.due, now) ? 0 : timer.due - now;
        shortest = std::min(shortest, wait);
    }
    return shortest;
}

bool IsTimerProc(HWND window, UINT_PTR id, TIMERPROC proc) {
    TimerRecord* timer = FindTimer(window, id);
    return timer != nullptr && timer->proc == proc && proc != nullptr;
}

void KillTimersOf(HWND window) {
    std::erase_if(Timers(), [window](const TimerRecord& t) { return t.window == window; });
}

void ResetTimers() {
    Timers().clear();
}
