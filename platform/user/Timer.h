// The timers, kept per window (or for no window) and read by the message queue when they come due.
#pragma once

#include "platform/WinUser.h"

// Fills a WM_TIMER for the earliest due timer; with remove, the timer starts its next period.
bool TakeDueTimer(MSG* msg, HWND filter, DWORD now, bool remove);
// Milliseconds until the next timer (of the filter window, or any) is due, INFINITE without timers.
DWORD TimeToNextTimer(DWORD now, HWND filter);
// Whether a WM_TIMER names a live timer with that procedure: only then does dispatching call it.
bool IsTimerProc(HWND window, UINT_PTR id, TIMERPROC proc);
void KillTimersOf(HWND window);
void ResetTimers();
