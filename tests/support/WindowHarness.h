// Real windows for tests: a fixture that starts from a fresh screen, a window class whose procedure logs
// every message it gets, and helpers to make top-level and child windows of it.
#pragma once

#include "platform/WinGdi.h"
#include "platform/WinUser.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

struct LoggedMessage {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Every message the logging class received, in order, across all its windows.
std::vector<LoggedMessage>& MessageLog();
// The messages of one window, optionally only those among `only`.
std::vector<UINT> MessagesOf(HWND window, const std::vector<UINT>& only = {});

// Runs before the logging class's procedure hands a message to DefWindowProcW; returning true with a
// result answers the message instead. A reaction for the null window serves every window without its own
// (and so windows still being created).
using MessageReaction = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;
void ReactTo(HWND window, MessageReaction reaction);

// "LoggedWindow": paints nothing itself; background brush and CS_DBLCLKS as given.
void RegisterLoggedClass(HBRUSH background = nullptr, UINT classStyle = 0,
                         const char16_t* name = u"LoggedWindow");

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    HWND TopLevel(int x, int y, int width, int height, DWORD style = WS_VISIBLE);
    HWND Child(HWND parent, int x, int y, int width, int height, int id = 0, DWORD style = WS_VISIBLE);
};
