// Device contexts: where and how a window draws into the screen. A context finds its window's place and
// visible area anew whenever windows have moved, so one kept for a window's whole life keeps working.
#pragma once

#include "platform/WinGdi.h"
#include "platform/WinUser.h"
#include "platform/gdi/Rect.h"

#include <cstdint>

struct DeviceContext {
    HWND window = nullptr;    // null: the whole screen
    bool wholeWindow = false; // coordinates and clipping take in the frame (the layer's own frame drawing)
    bool paintClipped = false;
    RECT paintClip{}; // BeginPaint's context draws only into the update rectangle (window coordinates)
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    HBRUSH brush = nullptr;
    HFONT font = nullptr;

    // Where drawing lands: the origin in screen coordinates and the visible part, renewed on demand.
    POINT Origin();
    const Region& Clip();

private:
    uint64_t generation_ = UINT64_MAX;
    POINT origin_{};
    Region clip_;
    void Renew();
};

DeviceContext* FindDeviceContext(HDC dc);
HDC MakeDeviceContext(HWND window, bool wholeWindow);
void FreeDeviceContext(HDC dc);
// Frees every context (a fresh screen for the next test).
void FreeAllDeviceContexts();

// Fills a rectangle given in the context's coordinates, within its visible part.
void FillArea(DeviceContext& dc, const RECT& area, COLORREF color);
