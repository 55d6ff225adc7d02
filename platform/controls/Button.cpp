// "BUTTON": push buttons, check boxes, radio buttons and group boxes. A button reports a click to its
// parent with WM_COMMAND / BN_CLICKED while it handles the release, so a subclass has seen the release
// before the parent hears of the click.
#include "platform/controls/ControlClass.h"
#include "platform/controls/ControlPaint.h"

#include <algorithm>
#include <vector>

namespace {

// Lives from WM_NCCREATE to WM_NCDESTROY; outside that span ButtonProc finds no state and leaves
// messages to DefWindowProcW.
struct ButtonState {
    HFONT font = nullptr;
    WORD check = BST_UNCHECKED;
    bool pushed = false;   // drawn pushed in (BST_PUSHED)
    bool tracking = false; // the pointer went down on the button, which holds the capture
    // Set between a press of the space bar and its release; a release without it does not click,
    // and losing the focus clears it.
    bool spaceDown = false;
};

constexpr int CheckBoxSize = 13;

// Every button in creation order, the order of siblings in a radio group.
std::vector<HWND>& AllButtons() {
    static std::vector<HWND> buttons;
    return buttons;
}

// The type is a number in the low style bits, not a set of flags, so compare it with == and never
// test it with &.
LONG ButtonType(HWND button) {
    return static_cast<LONG>(GetWindowLongW(button, GWL_STYLE)) & BS_TYPEMASK;
}

bool HasCheck(LONG type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
           type == BS_AUTORADIOBUTTON;
}

// The early return matters while the pointer is dragged: WM_MOUSEMOVE calls this for each move,
// but only crossing the button's edge causes a repaint.
void SetPushed(HWND button, ButtonState* state, bool pushed) {
    if (state->pushed == pushed)
        return;
    state->pushed = pushed;
    InvalidateRect(button, nullptr, TRUE);
}

void SetCheck(HWND button, ButtonState* state, WORD check) {
    if (state->check == check)
        return;
    state->check = check;
    InvalidateRect(button, nullptr, TRUE);
}

// A group runs from a sibling with WS_GROUP up to the next sibling with WS_GROUP.
void UncheckGroupSiblings(HWND button) {
    const auto& buttons = AllButtons();
    HWND parent = GetParent(button);
    // A separate copy, because the messages sent below can run subclass code that creates or
    // destroys buttons and so changes the shared list.
    std::vector<HWND> siblings;
    for (HWND other : buttons)
        if (GetParent(other) == parent)
            siblings.push_back(other);
    auto self = std::find(siblings.begin(), siblings.end(), button);
    if (self == siblings.end())
        return;
    // Walks back to the start of the group, which may be the button itself. With siblings A
    // (WS_GROUP), B, C, D (WS_GROUP) and a click on C, this stops at A; the loop below then
    // unchecks A and B, skips C and ends at D. If no sibling has WS_GROUP, the group is the whole
    // list.
    auto first = self;
    while (first != siblings.begin() && !(GetWindowLongW(*first, GWL_STYLE) & WS_GROUP))
        --first;
    for (auto it = first; it != siblings.end(); ++it) {
        if (it != first && (GetWindowLongW(*it, GWL_STYLE) & WS_GROUP))
            break;
        if (*it != button && ButtonType(*it) == BS_AUTORADIOBUTTON)
            SendMessageW(*it, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// The automatic types change their check before the parent is told, so a BN_CLICKED handler
// already reads the new value; the other types only notify. The parent may destroy the button in
// that handler, so neither this function nor its callers may use the state afterwards.
void Click(HWND button, ButtonState* state) {
    LONG type = ButtonType(button);
    if (type == BS_AUTOCHECKBOX)
        SetCheck(button, state, state->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    if (type == BS_AUTORADIOBUTTON) {
        SetCheck(button, state, BST_CHECKED);
        UncheckGroupSiblings(button);
    }
    NotifyParent(button, BN_CLICKED);
}

void PaintPushButton(HWND button, HDC dc, const ButtonState* state) {
    RECT rect{};
    GetClientRect(button, &rect);
    PaintControlBackground(button, dc, rect, WM_CTLCOLORBTN, COLOR_BTNFACE);
    if (ButtonType(button) == BS_DEFPUSHBUTTON) {
        COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
        DrawFrame(dc, rect, frame, frame);
        rect = InsetRect(rect, 1);
    }
    DrawRaisedEdge(dc, rect, state->pushed);
    RECT textRect = InsetRect(rect, 2);
    // The caption moves one pixel right and down with the pushed face; its size stays the same.
    if (state->pushed)
        textRect = RECT{textRect.left + 1, textRect.top + 1, textRect.right + 1, textRect.bottom + 1};
    std::u16string caption = ControlText(button);
    SelectedFont font(dc, state->font);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void DrawCheckMark(HDC dc, const RECT& box, bool radio) {
    COLORREF mark = GetSysColor(COLOR_WINDOWTEXT);
    if (radio) {
        FillColor(dc, InsetRect(box, 4), mark);
        return;
    }
    // A tick three pixels thick: down to the right for three columns, then up for four.
    for (int column = 0; column < 7; ++column) {
        // The drops for columns 0 to 6 are 2, 3, 4, 3, 2, 1, 0. With the offset of 3 and the
        // thickness of 3, the tick covers columns and rows 3 to 9 of the box, which leaves three
        // pixels free on each side of its 13.
        int drop = column < 3 ? column + 2 : 6 - column;
        int x = box.left + 3 + column;
        int y = box.top + 3 + drop;
        FillColor(dc, RECT{x, y, x + 1, y + 3}, mark);
    }
}

void PaintCheckButton(HWND button, HDC dc, const ButtonState* state) {
    RECT rect{};
    GetClientRect(button, &rect);
    PaintControlBackground(button, dc, rect, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
    // Centres the box vertically: a client height of 20 gives (20 - 13) / 2 = 3, so the box takes
    // rows 3 to 15.
    int top = rect.top + (rect.bottom - rect.top - CheckBoxSize) / 2;
    RECT box{rect.left, top, rect.left + CheckBoxSize, top + CheckBoxSize};
    FillColor(dc, box, GetSysColor(state->pushed ? COLOR_BTNFACE : COLOR_WINDOW));
    DrawSunkenEdge(dc, box);
    if (state->check == BST_CHECKED) {
        LONG type = ButtonType(button);
        DrawCheckMark(dc, box, type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
    }
    RECT textRect{box.right + 4, rect.top, rect.right, rect.bottom};
    std::u16string caption = ControlText(button);
    SelectedFont font(dc, state->font);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// A group box frames its area and gives only its caption band a background, so the controls it groups
// keep theirs.
void PaintGroupBox(HWND button, HDC dc, const ButtonState* state) {
    RECT rect{};
    GetClientRect(button, &rect);
    // The font must be selected before LineHeight and TextWidth measure, since the band and the
    // gap for the caption depend on it.
    SelectedFont font(dc, state->font);
    int band = LineHeight(dc);
    PaintControlBackground(button, dc, RECT{rect.left, rect.top, rect.right, rect.top + band},
                           WM_CTLCOLORSTATIC, COLOR_BTNFACE);
    // The top line runs through the middle of the caption band: a band of 16 puts it at row 8. The
    // second, lighter frame, one pixel lower and to the right, makes the line look engraved.
    RECT frame{rect.left, rect.top + band / 2, rect.right, rect.bottom};
    DrawFrame(dc, frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    DrawFrame(dc, RECT{frame.left + 1, frame.top + 1, frame.right + 1, frame.bottom + 1},
              GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT));
    std::u16string caption = ControlText(button);
    if (caption.empty())
        return;
    int width = TextWidth(dc, caption.c_str(), static_cast<int>(caption.size()));
    RECT textRect{rect.left + 8, rect.top, rect.left + 12 + width, rect.top + band};
    // Wipes the frame line behind the caption, so it must come after the frames and before the
    // text. A caption 40 wide clears columns 8 to 51 and is drawn from column 10, which leaves two
    // pixels on either side.
    PaintControlBackground(button, dc, textRect, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
    textRect.left += 2;
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textRect, DT_LEFT | DT_SINGLELINE);
}

void Paint(HWND button, const ButtonState* state) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(button, &paint);
    LONG type = ButtonType(button);
    if (type == BS_GROUPBOX)
        PaintGroupBox(button, dc, state);
    else if (HasCheck(type))
        PaintCheckButton(button, dc, state);
    else
        PaintPushButton(button, dc, state);
    EndPaint(button, &paint);
}

// A press takes the capture, so moves and the release arrive here even when the pointer has left
// the button. Dragging off lifts the button, dragging back pushes it in again, and only a release
// over it clicks.
LRESULT PointerMessage(HWND button, ButtonState* state, UINT message, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The pushed state changes through the window procedure, so that a subclass sees it change.
        SetFocus(button);
        SendMessageW(button, BM_SETSTATE, TRUE, 0);
        SetCapture(button);
        state->tracking = true;
        break;
    case WM_MOUSEMOVE:
        if (state->tracking)
            SetPushed(button, state, PointInClient(button, MousePoint(lParam)));
        break;
    case WM_LBUTTONUP:
        if (state->tracking) {
            // Cleared before ReleaseCapture, which brings WM_CAPTURECHANGED back to this function;
            // with tracking still set, that would be handled as a cancelled press.
            state->tracking = false;
            bool over = PointInClient(button, MousePoint(lParam));
            SendMessageW(button, BM_SETSTATE, FALSE, 0);
            ReleaseCapture();
            if (over)
                Click(button, state);
        }
        break;
    case WM_CAPTURECHANGED:
        // The capture went elsewhere in the middle of a press: the button comes up without a
        // click, and a later WM_LBUTTONUP finds tracking off and does nothing.
        if (state->tracking) {
            state->tracking = false;
            SetPushed(button, state, false);
        }
        break;
    }
    return 0;
}

LRESULT KeyMessage(HWND button, ButtonState* state, UINT message, WPARAM wParam, LPARAM lParam) {
    if (wParam != VK_SPACE)
        return DefWindowProcW(button, message, wParam, lParam);
    if (message == WM_KEYDOWN) {
        // Key repeat sends further WM_KEYDOWN messages, which change nothing here, so holding the
        // space bar gives one click, on release.
        state->spaceDown = true;
        SetPushed(button, state, true);
    } else if (state->spaceDown) {
        state->spaceDown = false;
        SetPushed(button, state, false);
        Click(button, state);
    }
    return 0;
}

LRESULT ButtonMessage(HWND button, ButtonState* state, UINT message, WPARAM wParam) {
    LONG type = ButtonType(button);
    switch (message) {
    case BM_GETCHECK:
        return HasCheck(type) ? state->check : BST_UNCHECKED;
    case BM_SETCHECK:
        if (HasCheck(type))
            // These buttons have two states: any state past "checked" (2, indeterminate) is "checked".
            SetCheck(button, state, wParam != BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED);
        return 0;
    case BM_GETSTATE:
        // The check value and the pushed bit do not overlap: a checked button held down returns 1
        // | 4 = 5.
        return state->check | (state->pushed ? BST_PUSHED : 0);
    case BM_SETSTATE:
        SetPushed(button, state, wParam != 0);
        return 0;
    case BM_CLICK:
        // An lParam of 0 is the client point (0, 0), the button's own corner, so the release
        // counts as over the button and clicks. Both messages go through the window procedure, so
        // a subclass sees them, and the button takes the focus as with a real press.
        SendMessageW(button, WM_LBUTTONDOWN, 0, 0);
        SendMessageW(button, WM_LBUTTONUP, 0, 0);
        return 0;
    }
    return 0;
}

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        CreateControlState<ButtonState>(button);
        // Drops handles whose windows are gone before adding the new one at the end, which keeps
        // the list in creation order.
        std::erase_if(AllButtons(), [](HWND other) { return !IsWindow(other); });
        AllButtons().push_back(button);
        return DefWindowProcW(button, message, wParam, lParam);
    }
    auto* state = ControlState<ButtonState>(button);
    if (!state)
        return DefWindowProcW(button, message, wParam, lParam);
    LRESULT result = 0;
    if (HandleFontMessage(button, message, wParam, lParam, state->font, result))
        return result;
    bool groupBox = ButtonType(button) == BS_GROUPBOX;
    switch (message) {
    case WM_NCDESTROY:
        std::erase(AllButtons(), button);
        // The state is gone after this; the break leads straight to DefWindowProcW, which gets
        // only the message.
        DestroyControlState<ButtonState>(button);
        break;
    case WM_PAINT:
        Paint(button, state);
        return 0;
    case WM_SETTEXT:
    case WM_ENABLE:
        // This only marks the button for repainting. DefWindowProcW handles the new text or
        // enabled state below, before a later WM_PAINT reads it.
        InvalidateRect(button, nullptr, TRUE);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        // A group box leaves mouse and key messages to DefWindowProcW, so it takes no capture and
        // never clicks, not even for BM_CLICK.
        if (!groupBox)
            return PointerMessage(button, state, message, lParam);
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (!groupBox)
            return KeyMessage(button, state, message, wParam, lParam);
        break;
    case WM_KILLFOCUS:
        // The release of the space bar will go to another window, so the press ends here without a
        // click.
        if (state->spaceDown) {
            state->spaceDown = false;
            SetPushed(button, state, false);
        }
        break;
    default:
        if (message >= BM_GETCHECK && message <= BM_CLICK)
            return ButtonMessage(button, state, message, wParam);
    }
    return DefWindowProcW(button, message, wParam, lParam);
}

} // namespace

void RegisterButtonClass() {
    // With CS_DBLCLKS the second press of a quick pair arrives as WM_LBUTTONDBLCLK, which
    // PointerMessage treats as a press, so two quick clicks count as two. The redraw styles
    // repaint the whole button on a size change, since captions and frames are placed by its size.
    RegisterControlClass(u"BUTTON", ButtonProc, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
}
