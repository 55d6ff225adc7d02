/*
 * Takes the program from factory to exit code: build the Scheme, switch delivery on, fire the
 * start Hooks, pump messages until WM_QUIT, then tear down.
 */
#include "runtime/Lifecycle.h"

#include "platform/WinUser.h"
#include "runtime/Delivery.h"
#include "runtime/StartList.h"

#include <new>

void PumpMessages() {
    MSG msg;
    // GetMessageW's -1 (a failure) counts as a message like any other nonzero result.
    while (GetMessageW(&msg, nullptr, 0, 0) != 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void RunScheme(void*) {
    // Must come before FireStartList, or whatever the start Hooks send would not be delivered.
    CurrentDispatch = FireLink;
    FireStartList();
    PumpMessages();
}

int RunProgram(HINSTANCE instance, SchemeFactory buildScheme) {
    InstanceHandle = instance;
    SchemeBase* scheme = nullptr;
    try {
        scheme = buildScheme();
    } catch (const std::bad_alloc&) {
        return 1;
    }
    if (scheme == nullptr)
        return 1;
    TheScheme = scheme;
    RunScheme(scheme->MainFormElement());
    delete TheScheme;
    TheScheme = nullptr;
    CurrentDispatch = IgnoreLink;
    ClearStartList();
    return 0;
}
