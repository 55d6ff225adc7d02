// The registered window classes. Class names ignore letter case, as on the platform.
#pragma once

#include "platform/WinUser.h"

#include <memory>
#include <string>

struct WindowClass {
    std::u16string name; // folded to lower case, for finding
    std::u16string registeredName;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HBRUSH background = nullptr;
    ATOM atom = 0;
};

// A window keeps its class alive even after the class is unregistered.
std::shared_ptr<WindowClass> FindWindowClass(LPCWSTR name);

// Forgets every class and registers the standard controls again.
void ResetWindowClasses();
