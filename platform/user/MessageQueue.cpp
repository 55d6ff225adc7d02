// Sent and posted messages, and the loop's GetMessageW: posted messages and input first, then the paint
// cycle, then due timers; when nothing is there, it waits on the backend until input or the next timer.
#include "platform/user/MessageQueue.h"

#include "platform/Diagnostics.h"
#include "platform/WinBase.h"
#include "platform/backend/Backend.h"
#include "platform/kernel/ChildReaper.h"
#include "platform/user/Input.h"
#include "platform/user/Painting.h"
#include "platform/user/Timer.h"
#include "platform/user/WindowTree.h"

#include <algorithm>
#include <deque>

namespace {

struct Queue {
    std::deque<MSG> posted;
    // The quit request is a flag and not a queued message, so matching posted messages go before
    // it. A second request only replaces the exit code.
    bool quit = false;
    int quitCode = 0;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

bool InRange(UINT message, UINT filterMin, UINT filterMax) {
    // Zero for both limits means no filter; otherwise both ends are included.
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool Matches(const MSG& msg, HWND filter, UINT filterMin, UINT filterMax) {
    // A window filter also lets through messages for the windows inside it.
    return (filter == nullptr || IsDescendantOrSelf(msg.hwnd, filter)) &&
           InRange(msg.message, filterMin, filterMax);
}

void QueueInput(const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events) {
        MSG msg;
        // The target is settled when the event is read, from the focus and capture of that moment,
        // not when the loop takes the message.
        if (InputToMessage(event, msg))
            PostToQueue(msg);
    }
}

void PollInput() {
    std::vector<InputEvent> events;
    // A timeout of 0 picks up input that is already there without sleeping.
    CurrentBackend().WaitForInput(0, events);
    QueueInput(events);
}

bool TakePosted(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    auto& posted = TheQueue().posted;
    // Takes the oldest match; messages the filter rejects keep their place.
    auto found = std::find_if(posted.begin(), posted.end(),
                              [&](const MSG& m) { return Matches(m, filter, filterMin, filterMax); });
    if (found == posted.end())
        return false;
    *msg = *found;
    if (remove)
        posted.erase(found);
    return true;
}

bool TakeQuit(MSG* msg, bool remove) {
    Queue& queue = TheQueue();
    // No filter applies to the quit request, so a loop that takes only certain messages still
    // ends.
    if (!queue.quit)
        return false;
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, GetTickCount(), {}};
    if (remove)
        queue.quit = false;
    return true;
}

bool NextMessage(MSG* msg, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    // Input is fetched on each call and queued behind what was posted earlier, so a busy loop
    // cannot shut it out.
    PollInput();
    if (TakePosted(msg, filter, filterMin, filterMax, remove) || TakeQuit(msg, remove))
        return true;
    RunPaintCycle();
    // Painting runs window procedures, which may have posted messages; these go before timers.
    if (TakePosted(msg, filter, filterMin, filterMax, remove))
        return true;
    if (InRange(WM_TIMER, filterMin, filterMax) && TakeDueTimer(msg, filter, GetTickCount(), remove))
        return true;
    // Asked again because a procedure run during painting may have called PostQuitMessage.
    return TakeQuit(msg, remove);
}

} // namespace

void PostToQueue(const MSG& msg) {
    TheQueue().posted.push_back(msg);
}

void DropMessagesFor(HWND window) {
    // Only messages for exactly this window go; those for its children need their own call.
    std::erase_if(TheQueue().posted, [window](const MSG& m) { return m.hwnd == window; });
}

void ResetMessageQueue() {
    TheQueue() = Queue{};
}

LRESULT WINAPI SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The procedure runs directly on the caller's stack, ahead of everything in the queue, and may
    // destroy the window before it returns.
    Window* target = FindWindow(window);
    if (target == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (target->proc == nullptr)
        return 0;
    return target->proc(window, message, wParam, lParam);
}

BOOL WINAPI PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is accepted: such a message is for the loop itself.
    if (window != nullptr && FindWindow(window) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    PostToQueue(MSG{window, message, wParam, lParam, GetTickCount(), {}});
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
    TheQueue().quit = true;
    TheQueue().quitCode = exitCode;
}

BOOL WINAPI GetMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
    // This -1 is not zero, so a loop that only tests for true would go on.
    if (msg == nullptr)
        return -1;
    for (;;) {
        if (NextMessage(msg, window, filterMin, filterMax, true))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        bool timersCount = InRange(WM_TIMER, filterMin, filterMax);
        // A filter that excludes WM_TIMER must not let timers end the wait, or the loop would wake
        // for messages it cannot return.
        DWORD timeout = timersCount ? TimeToNextTimer(GetTickCount(), window) : INFINITE;
        Backend& backend = CurrentBackend();
        if (timeout == INFINITE && !backend.HasInputSource()) {
            // Nothing is queued, no timer runs and no person can give input: waiting would never end.
            // The loop ends as if WM_QUIT had come, so a program on the headless display always finishes.
            Diagnostics::Failure("nothing left to wait for on the headless display; the message loop ends");
            *msg = MSG{nullptr, WM_QUIT, 0, 0, GetTickCount(), {}};
            return FALSE;
        }
        // Before it sleeps: started programs that ended unheard must not stay zombies while it does.
        ReapOrphans();
        std::vector<InputEvent> events;
        // The wait may end without events. If a timer is due in 30 ms, it sleeps that long, and
        // the next pass finds the timer in NextMessage.
        backend.WaitForInput(timeout, events);
        QueueInput(events);
    }
}

BOOL WINAPI PeekMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage) {
    if (msg == nullptr)
        return FALSE;
    // Without PM_REMOVE the message stays, and the next call can find it again.
    return NextMessage(msg, window, filterMin, filterMax, (removeMessage & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (msg == nullptr || msg->message != WM_KEYDOWN)
        return FALSE;
    WCHAR typed = CharFromKey(static_cast<UINT>(msg->wParam));
    // Posted and not sent, so the caller's loop dispatches WM_KEYDOWN first and meets the
    // character on a later pass.
    if (typed != 0)
        PostToQueue(MSG{msg->hwnd, WM_CHAR, typed, msg->lParam, msg->time, msg->pt});
    return TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* msg) {
    if (msg == nullptr)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        // lParam is a bare address that any poster of WM_TIMER could fill in, so it is called only
        // if IsTimerProc knows it for this window and timer. Otherwise the message is dropped.
        if (IsTimerProc(msg->hwnd, msg->wParam, proc))
            proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD WINAPI GetTickCount(void) {
    // Message times, timers and double clicks share the backend's clock, so a test that advances
    // it moves them all.
    return CurrentBackend().Now();
}
