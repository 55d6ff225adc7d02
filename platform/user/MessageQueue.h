// The thread's message queue: posted messages and input in arrival order, the quit request.
#pragma once

#include "platform/WinUser.h"

void PostToQueue(const MSG& msg);
// Messages for a window that is gone are dropped with it.
void DropMessagesFor(HWND window);
void ResetMessageQueue();
