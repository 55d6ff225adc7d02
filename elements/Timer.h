// Turns the platform's window timers into events: OnTimer every Interval milliseconds, and after Count
// ticks (0: endless) OnStop.
#pragma once

#include "platform/WinTypes.h"
#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct Timer : Element {
    // The platform's identifier of the running timer (pointer-sized, as the platform's timer identifiers
    // are: it is the element's address); 0 while stopped.
    UINT_PTR TimerId = 0;
    // Ticks left before the timer stops itself; 0 or negative: no limit.
    int32_t Remaining = 0;
    int32_t Count = 0;
    int32_t Interval = 0;
    Link* OnTimer = nullptr;
    Link* OnStop = nullptr;

    ~Timer() override;

    // Remaining := Count, then (re)starts the interval.
    static void Start(void* self, Value* value, uint16_t index);
    // Stops the timer and sends OnStop, also when it was not running.
    static void Stop(void* self, Value* value, uint16_t index);
    // Restarts with the incoming interval, keeping Remaining.
    static void SetInterval(void* self, Value* value, uint16_t index);
    // Count and Remaining := the incoming number; a running timer keeps running.
    static void SetCount(void* self, Value* value, uint16_t index);

    // Construction-time operations of the scheme.
    void Enabled(bool flag);
    void SetCount(int32_t n);

private:
    void Restart();
    void StopPlatformTimer();
    void Halt();
    static void CALLBACK Tick(HWND window, UINT message, UINT_PTR id, DWORD time);
};
