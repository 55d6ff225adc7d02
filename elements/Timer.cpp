#include "elements/Timer.h"

#include "platform/WinUser.h"
#include "text/Globals.h"

Timer::~Timer() {
    if (TimerId != 0)
        KillTimer(FirstMainWindow, TimerId);
    TimerId = 0;
}

void Timer::Restart() {
    if (TimerId != 0)
        StopPlatformTimer();
    // The platform hands the element's address back to Tick only for a timer of a window; a timer without
    // one gets an identifier of the platform's choosing, which Tick would take for an element. Without the
    // main window the timer does not run.
    if (FirstMainWindow == nullptr)
        return;
    TimerId = SetTimer(FirstMainWindow, reinterpret_cast<UINT_PTR>(this), static_cast<UINT>(Interval), &Tick);
}

void Timer::StopPlatformTimer() {
    KillTimer(FirstMainWindow, TimerId);
    TimerId = 0;
}

void Timer::Halt() {
    StopPlatformTimer();
    SendEmpty(OnStop);
}

// The identifier the platform hands back is the element's address given to SetTimer.
void CALLBACK Timer::Tick(HWND, UINT, UINT_PTR id, DWORD) {
    auto* e = reinterpret_cast<Timer*>(id);
    SendEmpty(e->OnTimer);
    // Looked at only now: a Start from inside OnTimer has already reset Remaining.
    if (e->Remaining == 1)
        e->Halt();
    else if (e->Remaining > 1)
        --e->Remaining;
}

void Timer::Start(void* self, Value*, uint16_t) {
    auto* e = static_cast<Timer*>(self);
    e->Remaining = e->Count;
    e->Restart();
}

void Timer::Stop(void* self, Value*, uint16_t) {
    static_cast<Timer*>(self)->Halt();
}

void Timer::SetInterval(void* self, Value* value, uint16_t) {
    auto* e = static_cast<Timer*>(self);
    e->StopPlatformTimer();
    e->Interval = ToInt(*value);
    e->Restart();
}

void Timer::SetCount(void* self, Value* value, uint16_t) {
    static_cast<Timer*>(self)->SetCount(ToInt(*value));
}

void Timer::Enabled(bool flag) {
    if (flag)
        Restart();
}

void Timer::SetCount(int32_t n) {
    Count = n;
    Remaining = n;
}
