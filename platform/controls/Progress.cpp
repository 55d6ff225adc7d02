// "msctls_progress32": a bar filled in proportion to its position within its range, from the left or, with
// PBS_VERTICAL, from the bottom; in blocks, or in one piece with PBS_SMOOTH. It paints its background in
// its own CCM_SETBKCOLOR colour and asks its parent for nothing. It gives itself a flat static edge in
// place of a sunken client edge.
#include "platform/CommCtrl.h"
#include "platform/controls/ControlClass.h"
#include "platform/controls/ControlPaint.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Pixels left bare between two blocks; with PBS_SMOOTH the single piece reaches the filled length,
// so the gap is never seen.
constexpr int BlockGap = 2;

// The range may run backwards (min above max): Clamped and StepIt order the ends themselves, while
// Paint shows such a range as empty. MoveTo and SetRange are what change pos, and both clamp it,
// so it stays between the two ends.
struct ProgressState {
    int min = 0;
    int max = 100;
    int pos = 0;
    int step = 10;
    COLORREF background = CLR_DEFAULT;
    COLORREF bar = CLR_DEFAULT;
};

// Takes a 64-bit position so that callers can add a step or a delta to pos without int overflow
// before it is cut to the range. With the range 100 to 0, a position of 150 gives 100 and -5 gives
// 0.
int Clamped(const ProgressState* state, long long position) {
    long long low = std::min(state->min, state->max);
    long long high = std::max(state->min, state->max);
    return static_cast<int>(std::clamp(position, low, high));
}

// Returns the position before the move, as the messages that end here answer with it; a move that
// clamping turns into no move costs no repaint.
LRESULT MoveTo(HWND progress, ProgressState* state, long long position) {
    int previous = state->pos;
    state->pos = Clamped(state, position);
    if (state->pos != previous)
        InvalidateRect(progress, nullptr, TRUE);
    return previous;
}

// The old range has to be packed before the fields are overwritten. It answers with 16 bits for
// each end, low end in the low word, so 0 to 100 gives 0x640000 and wider ends lose their upper
// bits.
LRESULT SetRange(HWND progress, ProgressState* state, int min, int max) {
    auto previous = static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(state->min, state->max)));
    state->min = min;
    state->max = max;
    // The old position may lie outside the new ends: 80 in a range cut to 0 to 50 becomes 50.
    state->pos = Clamped(state, state->pos);
    InvalidateRect(progress, nullptr, TRUE);
    return previous;
}

// Past the end of the range a step starts over from the other end, as a busy indicator does.
LRESULT StepIt(HWND progress, ProgressState* state) {
    // The distance is taken in 64 bits and without sign, so a backwards range steps by the same
    // arithmetic.
    long long span = std::abs(static_cast<long long>(state->max) - state->min);
    long long next = static_cast<long long>(state->pos) + state->step;
    long long low = std::min(state->min, state->max);
    // Landing exactly on an end does not wrap. In 0 to 100, 95 with a step of 10 gives 105 and
    // wraps to 5; 5 with a step of -10 gives -5 and wraps to 95. Adding span before the second
    // remainder is needed because % keeps the sign of a negative value. An empty range skips this,
    // which also avoids dividing by zero.
    if (span > 0 && (next > low + span || next < low))
        next = low + ((next - low) % span + span) % span;
    return MoveTo(progress, state, next);
}

// The reference picks the field, bar or background. CLR_DEFAULT is stored as it is and handed back
// as the previous colour, since it is only resolved when painting.
LRESULT SetColor(HWND progress, COLORREF& color, LPARAM value) {
    COLORREF previous = color;
    color = static_cast<COLORREF>(value);
    InvalidateRect(progress, nullptr, TRUE);
    return static_cast<LRESULT>(previous);
}

// The structure is optional: with a null range only the returned end counts, the low one when the
// low flag is nonzero and the high one otherwise.
LRESULT GetRange(const ProgressState* state, WPARAM low, LPARAM range) {
    if (auto* out = reinterpret_cast<PBRANGE*>(range)) {
        out->iLow = state->min;
        out->iHigh = state->max;
    }
    return low ? state->min : state->max;
}

// Looked up at each paint, so a control left at CLR_DEFAULT follows a changed system colour.
COLORREF Resolved(COLORREF color, int systemIndex) {
    return color == CLR_DEFAULT ? GetSysColor(systemIndex) : color;
}

void Paint(HWND progress, const ProgressState* state) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(progress, &paint);
    RECT client{};
    GetClientRect(progress, &client);
    RECT inner = client; // the edge around it is the window's static edge
    FillColor(dc, inner, Resolved(state->background, COLOR_BTNFACE));
    bool vertical = (GetWindowLongW(progress, GWL_STYLE) & PBS_VERTICAL) != 0;
    bool smooth = (GetWindowLongW(progress, GWL_STYLE) & PBS_SMOOTH) != 0;
    int length = std::max(0, vertical ? inner.bottom - inner.top : inner.right - inner.left);
    int thickness = std::max(0, vertical ? inner.right - inner.left : inner.bottom - inner.top);
    // Widened before subtracting, as the ends may be further apart than an int can hold.
    long long span = static_cast<long long>(state->max) - state->min;
    // A length of 200 with 25 in 0 to 100 fills 50 pixels; the product is 64-bit and the division
    // rounds down. An empty or backwards range fills nothing and never divides.
    int filled =
        span > 0 ? static_cast<int>(length * (static_cast<long long>(state->pos) - state->min) / span) : 0;
    // A bar 15 thick gets blocks of 10, so a fill of 50 draws 0-10, 12-22, 24-34, 36-46 and a last
    // one cut to 48-50. The minimum of 2 keeps a very thin bar from being drawn in empty pieces. A
    // smooth bar is one block as long as the fill, so the loop runs once.
    int block = smooth ? filled : std::max(2, thickness * 2 / 3);
    COLORREF bar = Resolved(state->bar, COLOR_HIGHLIGHT);
    for (int from = 0; from < filled; from += block + BlockGap) {
        int to = std::min(filled, from + block);
        // from and to count from the starting end, which for a vertical bar is the bottom, hence
        // the subtraction.
        RECT piece = vertical ? RECT{inner.left, inner.bottom - to, inner.right, inner.bottom - from}
                              : RECT{inner.left + from, inner.top, inner.left + to, inner.bottom};
        FillColor(dc, piece, bar);
    }
    EndPaint(progress, &paint);
}

LRESULT ProgressMessage(HWND progress, ProgressState* state, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case PBM_SETRANGE:
        // Both words are unsigned, so this message can only set ends from 0 to 65535; negative or
        // larger ends need PBM_SETRANGE32.
        return SetRange(progress, state, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32:
        return SetRange(progress, state, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
        return GetRange(state, wParam, lParam);
    case PBM_SETPOS:
        return MoveTo(progress, state, static_cast<int>(wParam));
    case PBM_DELTAPOS:
        // The delta is read as a signed int, so it may move the bar back, and the sum is made in
        // 64 bits before MoveTo clamps it.
        return MoveTo(progress, state, static_cast<long long>(state->pos) + static_cast<int>(wParam));
    case PBM_GETPOS:
        return state->pos;
    case PBM_SETSTEP: {
        int previous = state->step;
        state->step = static_cast<int>(wParam);
        return previous;
    }
    case PBM_STEPIT:
        return StepIt(progress, state);
    case PBM_SETBARCOLOR:
        return SetColor(progress, state->bar, lParam);
    case CCM_SETBKCOLOR:
        return SetColor(progress, state->background, lParam);
    }
    return 0;
}

LRESULT CALLBACK ProgressProc(HWND progress, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        CreateControlState<ProgressState>(progress);
        LONG_PTR exStyle = GetWindowLongW(progress, GWL_EXSTYLE);
        // The static edge is set whether or not the creator asked for a client edge; the other
        // extended styles are kept.
        SetWindowLongW(progress, GWL_EXSTYLE, (exStyle & ~WS_EX_CLIENTEDGE) | WS_EX_STATICEDGE);
        return DefWindowProcW(progress, message, wParam, lParam);
    }
    auto* state = ControlState<ProgressState>(progress);
    // Windows can send a message before WM_NCCREATE, when there is no state yet; such messages get
    // the default handling.
    if (!state)
        return DefWindowProcW(progress, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        // The state is gone after this, so the message leaves the switch for the default handling
        // without touching it again.
        DestroyControlState<ProgressState>(progress);
        break;
    case WM_PAINT:
        Paint(progress, state);
        return 0;
    case PBM_SETRANGE:
    case PBM_SETPOS:
    case PBM_DELTAPOS:
    case PBM_SETSTEP:
    case PBM_STEPIT:
    case PBM_SETRANGE32:
    case PBM_GETRANGE:
    case PBM_GETPOS:
    case PBM_SETBARCOLOR:
    case CCM_SETBKCOLOR:
        return ProgressMessage(progress, state, message, wParam, lParam);
    }
    return DefWindowProcW(progress, message, wParam, lParam);
}

} // namespace

void RegisterProgressClass() {
    RegisterControlClass(PROGRESS_CLASSW, ProgressProc);
}
