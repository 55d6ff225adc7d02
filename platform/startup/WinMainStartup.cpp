// The platform's program start-up: the runtime calls WinMain with the instance handle, no previous
// instance, the command line and the show command.
#include "platform/WinBase.h"
#include "platform/WinUser.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand);

int main() {
    static WCHAR emptyCommandLine[1] = {0};
    return WinMain(reinterpret_cast<HINSTANCE>(GetModuleHandleW(nullptr)), nullptr, emptyCommandLine,
                   SW_SHOW);
}
