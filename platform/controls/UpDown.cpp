// "msctls_updown32": a pair of arrow buttons that step a position through a range. A tap on a half asks
// the parent with UDN_DELTAPOS whether the position may move one step towards the range's maximum (the
// upper or, with UDS_HORZ, the right half) or its minimum, moves it unless the parent objects, and then
// tells the parent WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION and the position in the
// high word, also when the position stayed at the end of the range; the release follows with
// SB_ENDSCROLL. The position stays inside the range when the range changes. The default range runs from
// 100 down to 0, as the platform's does.
#include "platform/CommCtrl.h"
#include "platform/controls/ControlClass.h"
#include "platform/controls/ControlPaint.h"

#include <algorithm>

namespace {

struct UpDownState {
    int min = 100;
    int max = 0;
    int pos = 0;
    int pressed = 0; // +1: the half towards the maximum, -1: the other one
};

bool IsHorizontal(HWND updown) {
    return (GetWindowLongW(updown, GWL_STYLE) & UDS_HORZ) != 0;
}

int Clamped(const UpDownState* state, int position) {
    return std::clamp(position, std::min(state->min, state->max), std::max(state->min, state->max));
}

void Report(HWND updown, WORD code, int position) {
    SendMessageW(GetParent(updown), IsHorizontal(updown) ? WM_HSCROLL : WM_VSCROLL,
                 MAKEWPARAM(code, static_cast<WORD>(position)), reinterpret_cast<LPARAM>(updown));
}

// The two halves: first the one towards the maximum.
void Halves(HWND updown, RECT& towardsMax, RECT& towardsMin) {
    RECT client{};
    GetClientRect(updown, &client);
    if (IsHorizontal(updown)) {
        int middle = (client.left + client.right) / 2;
        towardsMin = RECT{client.left, client.top, middle, client.bottom};
        towardsMax = RECT{middle, client.top, client.right, client.bottom};
    } else {
        int middle = (client.top + client.bottom) / 2;
        towardsMax = RECT{client.left, client.top, client.right, middle};
        towardsMin = RECT{client.left, middle, client.right, client.bottom};
    }
}

// The change of position a press asks for: one step, towards the maximum or away from it.
int Delta(const UpDownState* state, int direction) {
    return direction * (state->max >= state->min ? 1 : -1);
}

int Stepped(HWND updown, const UpDownState* state, int delta) {
    long long next = static_cast<long long>(state->pos) + delta;
    int low = std::min(state->min, state->max);
    int high = std::max(state->min, state->max);
    if (next >= low && next <= high)
        return static_cast<int>(next);
    if (GetWindowLongW(updown, GWL_STYLE) & UDS_WRAP)
        return next > high ? low : high;
    return Clamped(state, state->pos);
}

// UDN_DELTAPOS: the parent may forbid the step (a nonzero answer) or change its size.
bool AskParent(HWND updown, const UpDownState* state, int& delta) {
    NMUPDOWN notice{};
    notice.hdr.hwndFrom = updown;
    notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(updown));
    notice.hdr.code = UDN_DELTAPOS;
    notice.iPos = state->pos;
    notice.iDelta = delta;
    if (SendMessageW(GetParent(updown), WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice)) != 0)
        return false;
    delta = notice.iDelta;
    return true;
}

void PointerDown(HWND updown, UpDownState* state, POINT point) {
    RECT towardsMax{};
    RECT towardsMin{};
    Halves(updown, towardsMax, towardsMin);
    int direction = PtInRect(&towardsMax, point) ? 1 : PtInRect(&towardsMin, point) ? -1 : 0;
    if (direction == 0)
        return;
    state->pressed = direction;
    SetCapture(updown);
    InvalidateRect(updown, nullptr, TRUE);
    int delta = Delta(state, direction);
    bool allowed = AskParent(updown, state, delta);
    if (ControlState<UpDownState>(updown) != state)
        return; // the parent destroyed the control while it was asked
    if (allowed)
        state->pos = Stepped(updown, state, delta);
    Report(updown, SB_THUMBPOSITION, state->pos);
}

void PointerUp(HWND updown, UpDownState* state) {
    if (state->pressed == 0)
        return;
    state->pressed = 0;
    ReleaseCapture();
    InvalidateRect(updown, nullptr, TRUE);
    Report(updown, SB_ENDSCROLL, state->pos);
}

void Paint(HWND updown, const UpDownState* state) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(updown, &paint);
    RECT towardsMax{};
    RECT towardsMin{};
    Halves(updown, towardsMax, towardsMin);
    bool horizontal = IsHorizontal(updown);
    DrawArrowButton(dc, towardsMax, horizontal ? ArrowDirection::Right : ArrowDirection::Up,
                    state->pressed > 0);
    DrawArrowButton(dc, towardsMin, horizontal ? ArrowDirection::Left : ArrowDirection::Down,
                    state->pressed < 0);
    EndPaint(updown, &paint);
}

LRESULT SetPosition(UpDownState* state, int position) {
    int previous = state->pos;
    state->pos = Clamped(state, position);
    return previous;
}

LRESULT UpDownMessage(UpDownState* state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case UDM_SETRANGE:
        state->max = static_cast<int16_t>(LOWORD(lParam));
        state->min = static_cast<int16_t>(HIWORD(lParam));
        state->pos = Clamped(state, state->pos);
        return 0;
    case UDM_GETRANGE:
        return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(state->max, state->min)));
    case UDM_SETRANGE32:
        state->min = static_cast<int>(wParam);
        state->max = static_cast<int>(lParam);
        state->pos = Clamped(state, state->pos);
        return 0;
    case UDM_GETRANGE32:
        if (auto* min = reinterpret_cast<int*>(wParam))
            *min = state->min;
        if (auto* max = reinterpret_cast<int*>(lParam))
            *max = state->max;
        return 0;
    case UDM_SETPOS:
        return SetPosition(state, static_cast<int16_t>(LOWORD(lParam)));
    case UDM_GETPOS:
        return static_cast<WORD>(state->pos);
    case UDM_SETPOS32:
        return SetPosition(state, static_cast<int>(lParam));
    case UDM_GETPOS32:
        if (auto* error = reinterpret_cast<BOOL*>(lParam))
            *error = FALSE;
        return state->pos;
    }
    return 0;
}

LRESULT CALLBACK UpDownProc(HWND updown, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        CreateControlState<UpDownState>(updown);
        return DefWindowProcW(updown, message, wParam, lParam);
    }
    auto* state = ControlState<UpDownState>(updown);
    if (!state)
        return DefWindowProcW(updown, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        DestroyControlState<UpDownState>(updown);
        break;
    case WM_PAINT:
        Paint(updown, state);
        return 0;
    case WM_LBUTTONDOWN:
        PointerDown(updown, state, MousePoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        PointerUp(updown, state);
        return 0;
    case WM_CAPTURECHANGED:
        state->pressed = 0;
        return 0;
    case UDM_SETRANGE:
    case UDM_GETRANGE:
    case UDM_SETRANGE32:
    case UDM_GETRANGE32:
    case UDM_SETPOS:
    case UDM_GETPOS:
    case UDM_SETPOS32:
    case UDM_GETPOS32:
        return UpDownMessage(state, message, wParam, lParam);
    }
    return DefWindowProcW(updown, message, wParam, lParam);
}

} // namespace

void RegisterUpDownClass() {
    RegisterControlClass(UPDOWN_CLASSW, UpDownProc);
}
