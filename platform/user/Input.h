// Pointer and key input: which window gets it, capture, focus and activation.
#pragma once

#include "platform/WinUser.h"
#include "platform/backend/Backend.h"

// Turns one event of the backend into the message it means, at the window it is for. False when it is for
// no window. A press activates the top-level window it lands on.
bool InputToMessage(const InputEvent& event, MSG& msg);
// The character a plain key types (with the shift state), or 0.
WCHAR CharFromKey(UINT virtualKey);
// Before a window goes: focus, capture and activation leave it and its children.
void ReleaseInputOf(HWND window);
void ActivateWindow(HWND window, WORD how);
void ResetInput();
