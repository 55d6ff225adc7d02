// The demo device's programs: one small program copied under every name of the demo's program list. It
// covers the screen in a colour of its own, shows its own name in large letters and closes on a tap, so
// the person sees which program the shell started.
#include "platform/windows.h"

#include <string>

namespace {

const WCHAR ClassName[] = u"DemoProgram";
const WCHAR TapToClose[] = u"tap to close";

std::u16string ownName;
COLORREF ownColour = 0;

// The program's file name without folder and extension: "\opt\start\Programs\Notes.exe" gives "Notes".
std::u16string OwnName() {
    WCHAR path[MAX_PATH] = {0};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::u16string name(path);
    size_t slash = name.find_last_of(u"\\/");
    if (slash != std::u16string::npos)
        name.erase(0, slash + 1);
    size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos && dot > 0)
        name.erase(dot);
    return name;
}

// A colour chosen by the name (letter case aside), so a program keeps its colour from run to run: a hue
// from the name's hash, dark and muted enough for white letters.
COLORREF ColourOf(const std::u16string& name) {
    uint32_t hash = 2166136261u;
    for (char16_t c : name) {
        char16_t lower = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
        hash = (hash ^ lower) * 16777619u;
    }
    int hue = static_cast<int>(hash % 360);
    const int high = 160, low = 56; // the strongest and the weakest channel
    int rising = low + (high - low) * (hue % 60) / 60;
    int falling = high - (high - low) * (hue % 60) / 60;
    switch (hue / 60) {
    case 0:
        return RGB(high, rising, low);
    case 1:
        return RGB(falling, high, low);
    case 2:
        return RGB(low, high, rising);
    case 3:
        return RGB(low, falling, high);
    case 4:
        return RGB(rising, low, high);
    default:
        return RGB(high, low, falling);
    }
}

HFONT MakeFont(int height, int weight) {
    LOGFONTW font{};
    font.lfHeight = -height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    return CreateFontIndirectW(&font);
}

// The largest bold font, up to 64 pixels, in which the text fits the width.
HFONT FittingFont(HDC dc, const std::u16string& text, int width) {
    for (int height = 64;; height -= 4) {
        HFONT font = MakeFont(height, FW_BOLD);
        if (height <= 12)
            return font;
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        if (size.cx <= width)
            return font;
        DeleteObject(font);
    }
}

void DrawCentred(HDC dc, HFONT font, const WCHAR* text, int count, RECT area) {
    HGDIOBJ old = SelectObject(dc, font);
    DrawTextW(dc, text, count, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    DeleteObject(font);
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH background = CreateSolidBrush(ownColour);
    FillRect(dc, &client, background);
    DeleteObject(background);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    int middle = (client.top + client.bottom) / 2;
    RECT nameArea{client.left, client.top, client.right, middle + 8};
    DrawCentred(dc, FittingFont(dc, ownName, client.right - client.left - 16), ownName.c_str(),
                static_cast<int>(ownName.size()), nameArea);
    RECT hintArea{client.left, middle + 32, client.right, middle + 64};
    DrawCentred(dc, MakeFont(18, FW_NORMAL), TapToClose, -1, hintArea);
    EndPaint(window, &paint);
}

LRESULT CALLBACK DemoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint covers everything
    case WM_LBUTTONUP:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    ownName = OwnName();
    ownColour = ColourOf(ownName);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DemoWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = ClassName;
    if (RegisterClassW(&windowClass) == 0)
        return 1;
    HWND window = CreateWindowExW(0, ClassName, ownName.c_str(), WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return 1;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
