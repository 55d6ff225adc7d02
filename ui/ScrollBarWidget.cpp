/*
 * Wraps a system scroll bar and moves it by itself when scroll messages arrive. The control counts
 * from 0 to Max - Min, and Min is added when a position is reported to PositionHook.
 */
#include "ui/ScrollBarWidget.h"

namespace {

constexpr int32_t PageStep = 32;

// Hooks take a pointer, so the number is packed into its value; the receiver must convert it back,
// not dereference it.
void* IntegerArgument(int32_t n) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(n));
}

} // namespace

ScrollBarWidget::ScrollBarWidget(Widget* parent, uint16_t style) {
    CreateAsChild(parent, u"SCROLLBAR", u"", style);
    Max = 100;
}

void ScrollBarWidget::SetRange() {
    SCROLLINFO info{};
    info.cbSize = 28;
    info.fMask = SIF_RANGE;
    info.nMin = 0;
    // With Min 20 and Max 120 the control runs from 0 to 100, and its position 5 is reported as
    // 25.
    info.nMax = Max - Min;
    SetScrollInfo(Handle, SB_CTL, &info, FALSE);
}

int32_t ScrollBarWidget::GetPosition() {
    SCROLLINFO info{};
    info.cbSize = 28;
    info.fMask = SIF_POS;
    GetScrollInfo(Handle, SB_CTL, &info);
    return info.nPos;
}

void ScrollBarWidget::Scroll(WPARAM wParam) {
    int32_t position = GetPosition();
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
    case SB_TOP: // one position, not to the end
        position -= 1;
        break;
    case SB_LINEDOWN:
    case SB_BOTTOM:
        position += 1;
        break;
    case SB_PAGEUP:
        position -= PageStep;
        break;
    case SB_PAGEDOWN:
        position += PageStep;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The dragged position comes in the upper 16 bits of wParam, so it lies between 0 and
        // 65535.
        position = HIWORD(wParam);
        break;
    case SB_ENDSCROLL:
        CallHook(EndScrollHook, IntegerArgument(position));
        break;
    default:
        break;
    }
    // The control keeps the position inside its range.
    SetScrollPos(Handle, SB_CTL, position, TRUE);
    // The position is read back from the control, so the hook gets the clamped value: a page down
    // from 90 in a range of 100 asks for 122 but reports 100 plus Min.
    if (PositionHook != nullptr)
        CallHook(PositionHook, IntegerArgument(GetPosition() + Min));
}

bool ScrollBarWidget::HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        result = 0;
        return true;
    }
    // Vertical bars come here too, since the main window sends both directions as WM_HSCROLL.
    if (message == WM_HSCROLL) {
        Scroll(wParam);
        return false;
    }
    return Widget::HandleMessage(result, message, wParam, lParam);
}
