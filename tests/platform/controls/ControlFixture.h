// A headless screen with one top-level parent window for the control tests. The parent records the
// notifications its controls send (WM_COMMAND, WM_NOTIFY, WM_HSCROLL, WM_VSCROLL, WM_CTLCOLOR*), answers
// every WM_CTLCOLOR* with a brush of one known colour and a transparent text background, and WM_NOTIFY
// with NotifyAnswer(); a WM_NOTIFY notice keeps the record's code and, for an up-down control, its
// position and step in the high and low words of lParam.
#pragma once

#include "platform/testing.h"
#include "platform/windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

struct Notice {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The screen point at a control's client point.
inline POINT At(HWND control, int x, int y) {
    POINT point{x, y};
    ClientToScreen(control, &point);
    return point;
}

inline void TapAt(HWND control, int x, int y) {
    POINT point = At(control, x, y);
    PlatformTesting::Tap(point.x, point.y);
    PlatformTesting::PumpPending();
}

inline COLORREF PixelAt(HWND control, int x, int y) {
    POINT point = At(control, x, y);
    return PlatformTesting::ScreenPixel(point.x, point.y);
}

inline std::u16string TextOf(HWND window) {
    WCHAR buffer[1024] = {};
    int length = GetWindowTextW(window, buffer, 1024);
    return std::u16string(buffer, static_cast<size_t>(length > 0 ? length : 0));
}

// Everything the parent heard, in order.
inline std::vector<Notice>& ControlTestLog() {
    static std::vector<Notice> log;
    return log;
}

class ControlTest : public ::testing::Test {
protected:
    static constexpr COLORREF ParentBrushColor = RGB(10, 200, 30);

    void SetUp() override {
        setenv("STARTSHELL_BACKEND", "headless", 1);
        PlatformTesting::ResetWindows();
        Log().clear();
        brush_ = CreateSolidBrush(ParentBrushColor);
        Brush() = brush_;
        TextColor() = RGB(0, 0, 0);
        WNDCLASSW parentClass{};
        parentClass.lpfnWndProc = ParentProc;
        parentClass.lpszClassName = u"ControlTestParent";
        RegisterClassW(&parentClass);
        parent = CreateWindowExW(0, u"ControlTestParent", u"Parent", WS_VISIBLE, 0, 0, 320, 320, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        PlatformTesting::PumpPending();
    }

    void TearDown() override {
        PlatformTesting::ResetWindows();
        DeleteObject(brush_);
        Log().clear();
        NotifyAnswer() = 0;
    }

    // A visible child of the parent at the given client rectangle (the parent's client area starts at the
    // screen's origin).
    HWND Make(LPCWSTR className, DWORD style, LPCWSTR text, RECT r, int id = 1) {
        HWND made = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, parent,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        EXPECT_NE(made, nullptr);
        return made;
    }

    // The parent's notices of one message, in order.
    static std::vector<Notice> Received(UINT message) {
        std::vector<Notice> found;
        for (const Notice& notice : Log())
            if (notice.message == message)
                found.push_back(notice);
        return found;
    }

    static std::vector<Notice>& Log() { return ControlTestLog(); }

    // How many WM_COMMAND notifications with this code the parent heard.
    static int Notifications(WORD code) {
        int count = 0;
        for (const Notice& notice : Received(WM_COMMAND))
            count += HIWORD(notice.wParam) == code;
        return count;
    }

    static LRESULT& NotifyAnswer() {
        static LRESULT answer = 0;
        return answer;
    }

    static COLORREF& TextColor() {
        static COLORREF color = 0;
        return color;
    }

    static HBRUSH& Brush() {
        static HBRUSH brush = nullptr;
        return brush;
    }

    static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_COMMAND:
        case WM_HSCROLL:
        case WM_VSCROLL:
            Log().push_back({message, wParam, lParam});
            return 0;
        case WM_NOTIFY: {
            const auto* notice = reinterpret_cast<const NMUPDOWN*>(lParam);
            Log().push_back({message, notice->hdr.code, MAKELPARAM(notice->iDelta, notice->iPos)});
            return NotifyAnswer();
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            Log().push_back({message, wParam, lParam});
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            SetTextColor(reinterpret_cast<HDC>(wParam), TextColor());
            return reinterpret_cast<LRESULT>(Brush());
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND parent = nullptr;

private:
    HBRUSH brush_ = nullptr;
};

// Prints a colour as (r, g, b) in failure messages.
inline std::string ColorText(COLORREF color) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}
