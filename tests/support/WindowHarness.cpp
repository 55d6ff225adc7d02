/*
 * Gives tests a window class that records its messages and lets a test answer them. LoggingProc
 * appends each message to the shared log, then asks a reaction from the shared map, and falls back
 * to DefWindowProcW. WindowTest::SetUp empties both before a test, so reactions are set after it,
 * and MessagesOf filters the log by window.
 */
#include "tests/support/WindowHarness.h"

#include <algorithm>
#include <map>

namespace {

std::map<HWND, MessageReaction>& Reactions() {
    static std::map<HWND, MessageReaction> reactions;
    return reactions;
}

LRESULT CALLBACK LoggingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Logged before the reaction runs, so messages it sends in turn to these windows come later in
    // the log.
    MessageLog().push_back(LoggedMessage{window, message, wParam, lParam});
    auto found = Reactions().find(window);
    if (found == Reactions().end())
        found = Reactions().find(nullptr);
    LRESULT result = 0;
    // A window's own reaction that returns false leads to DefWindowProcW; the one for the null
    // window is not tried.
    if (found != Reactions().end() && found->second(window, message, wParam, lParam, result))
        return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

std::vector<LoggedMessage>& MessageLog() {
    static std::vector<LoggedMessage> log;
    return log;
}

std::vector<UINT> MessagesOf(HWND window, const std::vector<UINT>& only) {
    std::vector<UINT> messages;
    for (const LoggedMessage& logged : MessageLog())
        if (logged.window == window &&
            (only.empty() || std::find(only.begin(), only.end(), logged.message) != only.end()))
            messages.push_back(logged.message);
    return messages;
}

void ReactTo(HWND window, MessageReaction reaction) {
    Reactions()[window] = std::move(reaction);
}

void RegisterLoggedClass(HBRUSH background, UINT classStyle, const char16_t* name) {
    WNDCLASSW windowClass{};
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = LoggingProc;
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
}

void WindowTest::SetUp() {
    PlatformTesting::ResetWindows();
    // Cleared after the reset, so that nothing logged during it stays.
    MessageLog().clear();
    Reactions().clear();
    RegisterLoggedClass();
}

HWND WindowTest::TopLevel(int x, int y, int width, int height, DWORD style) {
    return CreateWindowExW(0, u"LoggedWindow", u"", style, x, y, width, height, nullptr, nullptr, nullptr,
                           nullptr);
}

HWND WindowTest::Child(HWND parent, int x, int y, int width, int height, int id, DWORD style) {
    // For a WS_CHILD window the menu parameter carries the child's id.
    return CreateWindowExW(0, u"LoggedWindow", u"", WS_CHILD | style, x, y, width, height, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}
