// A program on the platform layer for the display driver's test: a top-level window titled
// "SDL window test" with one coloured child at 40, 30 (100 x 80). What the child gets from the pointer is
// written, in the child's own coordinates, to the file the first argument names; the release closes the
// window, and so ends the program.
#include "platform/windows.h"

#include <cstdio>

namespace {

FILE* record = nullptr;

LRESULT CALLBACK PatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        HBRUSH brush = CreateSolidBrush(RGB(0, 160, 80));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        std::fprintf(record, "%s %d %d\n", message == WM_LBUTTONDOWN ? "down" : "up", LOWORD(lParam),
                     HIWORD(lParam));
        std::fflush(record);
        if (message == WM_LBUTTONUP)
            DestroyWindow(GetParent(window));
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool Register(const WCHAR* name, WNDPROC proc, HBRUSH background) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = proc;
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    return RegisterClassW(&windowClass) != 0;
}

} // namespace

int main(int argc, char** argv) {
    record = argc > 1 ? std::fopen(argv[1], "w") : nullptr;
    if (record == nullptr)
        return 2;
    if (!Register(u"TestFrame", FrameProc, CreateSolidBrush(RGB(32, 32, 32))) ||
        !Register(u"TestPatch", PatchProc, nullptr))
        return 3;
    HWND frame =
        CreateWindowExW(0, u"TestFrame", u"SDL window test", WS_POPUP | WS_VISIBLE, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExW(0, u"TestPatch", u"", WS_CHILD | WS_VISIBLE, 40, 30, 100, 80, frame, nullptr, nullptr,
                    nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    std::fputs("exit\n", record);
    std::fclose(record);
    return 0;
}
