/*
 * Keeps the registered window classes in one shared list and answers registration, lookup and
 * removal from it. The list fills itself with the standard controls on first use, so no separate
 * start-up call is needed. Names are folded before they are stored or compared, which makes the
 * search ignore case. Entries are shared pointers that windows hold too, and removal is refused
 * while a window still uses the class.
 */
#include "platform/user/WindowClass.h"

#include "platform/WinBase.h"
#include "platform/controls/StandardControls.h"
#include "platform/user/WindowTree.h"

#include <vector>

namespace {

// Folds the letters A to Z alone: "BUTTON" and "Button" both become "button", while accented
// letters keep their case. The name must not be null.
std::u16string Folded(LPCWSTR name) {
    std::u16string folded;
    for (; *name != 0; ++name) {
        WCHAR c = *name;
        if (c >= u'A' && c <= u'Z')
            c = static_cast<WCHAR>(c - u'A' + u'a');
        folded.push_back(c);
    }
    return folded;
}

std::vector<std::shared_ptr<WindowClass>>& Classes() {
    static std::vector<std::shared_ptr<WindowClass>> classes;
    static bool initialised = false;
    if (!initialised) {
        // Set first: registering the controls comes back here.
        initialised = true;
        RegisterStandardControls();
    }
    return classes;
}

ATOM NextAtom() {
    static ATOM next = 0xC000; // where the platform numbers the classes a program registers
    return next++;
}

} // namespace

std::shared_ptr<WindowClass> FindWindowClass(LPCWSTR name) {
    if (name == nullptr)
        return nullptr;
    std::u16string key = Folded(name);
    for (const auto& windowClass : Classes())
        if (windowClass->name == key)
            return windowClass;
    return nullptr;
}

void ResetWindowClasses() {
    // The list's first-use flag stays set, so clearing it does not bring the controls back by
    // itself. They are registered after the clearing, as existing names would be refused.
    Classes().clear();
    RegisterStandardControls();
}

ATOM WINAPI RegisterClassW(const WNDCLASSW* wndClass) {
    if (wndClass == nullptr || wndClass->lpszClassName == nullptr || wndClass->lpszClassName[0] == 0 ||
        wndClass->cbWndExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (FindWindowClass(wndClass->lpszClassName) != nullptr) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto windowClass = std::make_shared<WindowClass>();
    windowClass->name = Folded(wndClass->lpszClassName);
    // The strings are copied, so the caller's name buffer need not outlive the call.
    windowClass->registeredName = wndClass->lpszClassName;
    windowClass->style = wndClass->style;
    windowClass->proc = wndClass->lpfnWndProc;
    windowClass->windowExtra = wndClass->cbWndExtra;
    windowClass->instance = wndClass->hInstance;
    windowClass->icon = wndClass->hIcon;
    windowClass->background = wndClass->hbrBackground;
    windowClass->atom = NextAtom();
    Classes().push_back(windowClass);
    return windowClass->atom;
}

BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE) {
    auto& classes = Classes();
    std::shared_ptr<WindowClass> windowClass = FindWindowClass(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // Compares class objects rather than names, so a window of an earlier, different class with
    // the same name would not block the removal.
    for (HWND handle : WindowsInCreationOrder()) {
        Window* window = FindWindow(handle);
        if (window != nullptr && window->windowClass == windowClass) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return FALSE;
        }
    }
    std::erase(classes, windowClass);
    return TRUE;
}

BOOL WINAPI GetClassInfoW(HINSTANCE, LPCWSTR className, WNDCLASSW* wndClass) {
    std::shared_ptr<WindowClass> windowClass = FindWindowClass(className);
    if (windowClass == nullptr || wndClass == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *wndClass = WNDCLASSW{};
    wndClass->style = windowClass->style;
    wndClass->lpfnWndProc = windowClass->proc;
    wndClass->cbWndExtra = windowClass->windowExtra;
    wndClass->hInstance = windowClass->instance;
    wndClass->hIcon = windowClass->icon;
    wndClass->hbrBackground = windowClass->background;
    // Points into the class's own string, so it is valid only while the class object lives. The
    // caller must not free it.
    wndClass->lpszClassName = windowClass->registeredName.c_str();
    return TRUE;
}
