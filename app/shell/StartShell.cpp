// The start shell: the launcher's network on the device's display.
#include "app/shell/ListFileCheck.h"
#include "platform/WinUser.h"
#include "runtime/Lifecycle.h"
#include "scheme/Scheme.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    ReportUnreadableListFile();
    return RunProgram(instance, []() -> SchemeBase* { return new Scheme; });
}
