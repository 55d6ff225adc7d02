// Sleep: the thread waits while the time passes on the clock that GetTickCount and the timers read, so a
// timer that comes due meanwhile is there when the thread reads its messages again.
#include "platform/WinBase.h"
#include "platform/backend/Backend.h"

#include <unistd.h>

void WINAPI Sleep(DWORD milliseconds) {
    if (milliseconds == INFINITE) {
        // Nothing wakes a thread that sleeps for ever, on any clock.
        for (;;)
            pause();
    }
    CurrentBackend().Sleep(milliseconds);
}
