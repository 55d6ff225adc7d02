// The controls program on its own, for the display driver's test: it runs until its window is closed, and
// writes what it sees, then "exit", to the file the first argument names.
#include "tests/helpers/ControlsProgram.h"

int main(int argc, char** argv) {
    std::FILE* record = argc > 1 ? std::fopen(argv[1], "w") : nullptr;
    if (record == nullptr)
        return 2;
    if (ControlsProgram::Start(record).window == nullptr)
        return 3;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    ControlsProgram::Stop();
    std::fputs("exit\n", record);
    std::fclose(record);
    return static_cast<int>(msg.wParam);
}
