// "LISTBOX": a list of text lines with one selected line. A tap on a line or the arrow keys select it and,
// with LBS_NOTIFY, tell the parent LBN_SELCHANGE (a double tap LBN_DBLCLK); a selection set by LB_SETCURSEL
// is not reported. Created with WS_VSCROLL, the list shows its window's scroll bar while the lines do not
// fit and takes it away (the style bit with it) while they do, so the client area is narrower only then.
#include "platform/controls/ControlClass.h"
#include "platform/controls/ControlPaint.h"
#include "platform/crt/WideRuntime.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int TextIndent = 2;

struct ListBoxState {
    std::vector<std::u16string> items;
    HFONT font = nullptr;
    int selected = LB_ERR;
    int top = 0;
    // Measured when first needed: measuring opens the font's face, and a list box usually gets a font of
    // its own (or is never shown) before anything needs its line height.
    mutable int itemHeight = 1;
    mutable bool itemHeightKnown = false;
    // The lines the client area holds, known until its size or the font changes; every insert asks.
    mutable int visibleLines = 1;
    mutable bool visibleLinesKnown = false;
    int horizontalExtent = 0;
    bool selecting = false; // the pointer went down on the lines; the release reports the selection
    bool wantsBar = false;  // created with WS_VSCROLL
    // The list owns its WS_VSCROLL bit: whether it shows the bar and the range it gave it last, so that an
    // insert that changes neither costs no window calls.
    bool barShown = false;
    bool rangeGiven = false;
    int givenMax = 0;
    int givenPage = 0;
    int givenTop = 0;
};

int ItemHeight(HWND list, HFONT font);

int LineHeightOf(HWND list, const ListBoxState* state) {
    if (!state->itemHeightKnown) {
        state->itemHeight = ItemHeight(list, state->font);
        state->itemHeightKnown = true;
    }
    return state->itemHeight;
}

int Count(const ListBoxState* state) {
    return static_cast<int>(state->items.size());
}

bool ValidIndex(const ListBoxState* state, int index) {
    return index >= 0 && index < Count(state);
}

int VisibleLines(HWND list, const ListBoxState* state) {
    if (!state->visibleLinesKnown) {
        RECT client{};
        GetClientRect(list, &client);
        state->visibleLines = std::max(1, (client.bottom - client.top) / LineHeightOf(list, state));
        state->visibleLinesKnown = true;
    }
    return state->visibleLines;
}

// The client area or the line height changed.
void ForgetVisibleLines(ListBoxState* state) {
    state->visibleLinesKnown = false;
}

// Shows the scroll bar while the lines do not fit and hides it while they do; the frame changes with it,
// and the WM_SIZE that follows brings the list back here.
void UpdateBar(HWND list, ListBoxState* state) {
    if (!state->wantsBar)
        return;
    bool needed = Count(state) > 0 && Count(state) > VisibleLines(list, state);
    if (needed != state->barShown) {
        state->barShown = needed;
        LONG_PTR style = GetWindowLongW(list, GWL_STYLE);
        SetWindowLongW(list, GWL_STYLE,
                       needed ? style | WS_VSCROLL : style & ~static_cast<LONG_PTR>(WS_VSCROLL));
        SetWindowPos(list, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        InvalidateRect(list, nullptr, TRUE);
    }
    // The WM_SIZE above may have settled the bar already, with the client area it made.
    if (!needed || !state->barShown)
        return;
    int max = Count(state) - 1;
    int page = VisibleLines(list, state);
    if (state->rangeGiven && state->givenMax == max && state->givenPage == page &&
        state->givenTop == state->top)
        return;
    state->rangeGiven = true;
    state->givenMax = max;
    state->givenPage = page;
    state->givenTop = state->top;
    SCROLLINFO info{
        sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, max, static_cast<UINT>(page), state->top, 0};
    SetScrollInfo(list, SB_VERT, &info, TRUE);
}

void SetTop(HWND list, ListBoxState* state, int top) {
    // An empty list needs no line height: at least one line is always visible.
    int highest = Count(state) == 0 ? 0 : std::max(0, Count(state) - VisibleLines(list, state));
    top = std::clamp(top, 0, highest);
    if (top != state->top) {
        state->top = top;
        InvalidateRect(list, nullptr, TRUE);
    }
    UpdateBar(list, state);
}

void Select(HWND list, ListBoxState* state, int index) {
    state->selected = index;
    int visible = VisibleLines(list, state);
    if (index >= 0 && index < state->top)
        SetTop(list, state, index);
    else if (index >= state->top + visible)
        SetTop(list, state, index - visible + 1);
    InvalidateRect(list, nullptr, TRUE);
}

void ReportSelection(HWND list) {
    if (GetWindowLongW(list, GWL_STYLE) & LBS_NOTIFY)
        NotifyParent(list, LBN_SELCHANGE);
}

LPCWSTR TextParameter(LPARAM lParam) {
    return lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
}

LRESULT InsertLine(HWND list, ListBoxState* state, int index, LPARAM text) {
    if (index == -1)
        index = Count(state);
    if (index < 0 || index > Count(state))
        return LB_ERR;
    state->items.insert(state->items.begin() + index, TextParameter(text));
    if (state->selected >= index)
        ++state->selected;
    InvalidateRect(list, nullptr, TRUE);
    UpdateBar(list, state);
    return index;
}

// With LBS_SORT a new line goes before the first that is not less, ignoring case; LB_INSERTSTRING still
// puts it where it is told.
LRESULT AddLine(HWND list, ListBoxState* state, LPARAM text) {
    if ((GetWindowLongW(list, GWL_STYLE) & LBS_SORT) == 0)
        return InsertLine(list, state, -1, text);
    LPCWSTR added = TextParameter(text);
    auto at = std::find_if(state->items.begin(), state->items.end(), [added](const std::u16string& item) {
        return _wcsicmp(item.c_str(), added) >= 0;
    });
    return InsertLine(list, state, static_cast<int>(at - state->items.begin()), text);
}

LRESULT DeleteLine(HWND list, ListBoxState* state, int index) {
    if (!ValidIndex(state, index))
        return LB_ERR;
    state->items.erase(state->items.begin() + index);
    if (state->selected == index)
        state->selected = LB_ERR;
    else if (state->selected > index)
        --state->selected;
    SetTop(list, state, state->top);
    InvalidateRect(list, nullptr, TRUE);
    return Count(state);
}

LRESULT CopyText(const ListBoxState* state, int index, LPARAM buffer) {
    if (!ValidIndex(state, index) || !buffer)
        return LB_ERR;
    const std::u16string& text = state->items[static_cast<size_t>(index)];
    auto* target = reinterpret_cast<WCHAR*>(buffer);
    std::copy(text.begin(), text.end(), target);
    target[text.size()] = u'\0';
    return static_cast<LRESULT>(text.size());
}

LRESULT SetSelection(HWND list, ListBoxState* state, int index) {
    if (index == -1) {
        state->selected = LB_ERR;
        InvalidateRect(list, nullptr, TRUE);
        return LB_ERR;
    }
    if (!ValidIndex(state, index))
        return LB_ERR;
    Select(list, state, index);
    return index;
}

LRESULT ListMessage(HWND list, ListBoxState* state, UINT message, WPARAM wParam, LPARAM lParam) {
    int index = static_cast<int>(wParam);
    switch (message) {
    case LB_ADDSTRING:
        return AddLine(list, state, lParam);
    case LB_INSERTSTRING:
        return InsertLine(list, state, index, lParam);
    case LB_DELETESTRING:
        return DeleteLine(list, state, index);
    case LB_RESETCONTENT:
        state->items.clear();
        state->selected = LB_ERR;
        state->top = 0;
        InvalidateRect(list, nullptr, TRUE);
        UpdateBar(list, state);
        return 0;
    case LB_GETTEXT:
        return CopyText(state, index, lParam);
    case LB_GETTEXTLEN:
        return ValidIndex(state, index)
                   ? static_cast<LRESULT>(state->items[static_cast<size_t>(index)].size())
                   : LB_ERR;
    case LB_GETCOUNT:
        return Count(state);
    case LB_SETCURSEL:
        return SetSelection(list, state, index);
    case LB_GETCURSEL:
        return state->selected;
    case LB_SETTOPINDEX:
        if (!ValidIndex(state, index))
            return LB_ERR;
        SetTop(list, state, index);
        return LB_OKAY;
    case LB_GETTOPINDEX:
        return state->top;
    case LB_GETITEMHEIGHT:
        return LineHeightOf(list, state);
    case LB_SETHORIZONTALEXTENT:
        state->horizontalExtent = index;
        return 0;
    case LB_GETHORIZONTALEXTENT:
        return state->horizontalExtent;
    }
    return 0;
}

// Selects the line at the pointer's height, the nearest line when the pointer is beyond them.
void SelectAt(HWND list, ListBoxState* state, int y) {
    int row = y >= 0 ? y / LineHeightOf(list, state) : -1;
    int index = std::clamp(state->top + row, 0, Count(state) - 1);
    if (index != state->selected)
        Select(list, state, index);
}

void PointerDown(HWND list, ListBoxState* state, POINT point) {
    SetFocus(list);
    // A press below the last line selects nothing and is not reported.
    if (point.y < 0 || state->top + point.y / LineHeightOf(list, state) >= Count(state))
        return;
    state->selecting = true;
    SetCapture(list);
    SelectAt(list, state, point.y);
}

void PointerUp(HWND list, ListBoxState* state) {
    if (!state->selecting)
        return;
    state->selecting = false;
    ReleaseCapture();
    InvalidateRect(list, nullptr, TRUE);
    ReportSelection(list);
}

// WM_VSCROLL from the list's own scroll bar.
void Scroll(HWND list, ListBoxState* state, WPARAM wParam) {
    int visible = VisibleLines(list, state);
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        SetTop(list, state, state->top - 1);
        break;
    case SB_LINEDOWN:
        SetTop(list, state, state->top + 1);
        break;
    case SB_PAGEUP:
        SetTop(list, state, state->top - visible);
        break;
    case SB_PAGEDOWN:
        SetTop(list, state, state->top + visible);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        SetTop(list, state, HIWORD(wParam));
        break;
    case SB_TOP:
        SetTop(list, state, 0);
        break;
    case SB_BOTTOM:
        SetTop(list, state, Count(state));
        break;
    default:
        break;
    }
}

LRESULT PointerMessage(HWND list, ListBoxState* state, UINT message, LPARAM lParam) {
    POINT point = MousePoint(lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        PointerDown(list, state, point);
        break;
    case WM_MOUSEMOVE:
        if (state->selecting)
            SelectAt(list, state, point.y);
        break;
    case WM_LBUTTONUP:
        PointerUp(list, state);
        break;
    case WM_CAPTURECHANGED:
        state->selecting = false;
        break;
    }
    return 0;
}

bool KeyDown(HWND list, ListBoxState* state, WPARAM key) {
    int page = std::max(1, VisibleLines(list, state) - 1);
    int current = state->selected;
    int target = 0;
    switch (key) {
    case VK_UP:
        target = current < 0 ? 0 : current - 1;
        break;
    case VK_DOWN:
        target = current < 0 ? 0 : current + 1;
        break;
    case VK_PRIOR:
        target = current - page;
        break;
    case VK_NEXT:
        target = std::max(current, 0) + page;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = Count(state) - 1;
        break;
    default:
        return false;
    }
    if (Count(state) == 0)
        return true;
    target = std::clamp(target, 0, Count(state) - 1);
    if (target != current) {
        Select(list, state, target);
        ReportSelection(list);
    }
    return true;
}

void Paint(HWND list, const ListBoxState* state) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(list, &paint);
    RECT client{};
    GetClientRect(list, &client);
    PaintControlBackground(list, dc, client, WM_CTLCOLORLISTBOX, COLOR_WINDOW);
    RECT lines = client;
    {
        SelectedFont font(dc, state->font);
        const int lineHeight = LineHeightOf(list, state);
        for (int index = state->top, y = lines.top; index < Count(state) && y < lines.bottom;
             ++index, y += lineHeight) {
            RECT line{lines.left, y, lines.right, y + lineHeight};
            RECT textRect{line.left + TextIndent, line.top, line.right, line.bottom};
            const std::u16string& text = state->items[static_cast<size_t>(index)];
            if (index != state->selected) {
                DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                          DT_LEFT | DT_SINGLELINE);
                continue;
            }
            COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
            FillColor(dc, line, highlight);
            COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            COLORREF oldBack = SetBkColor(dc, highlight);
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_LEFT | DT_SINGLELINE);
            SetTextColor(dc, oldText);
            SetBkColor(dc, oldBack);
        }
    }
    EndPaint(list, &paint);
}

int ItemHeight(HWND list, HFONT font) {
    MeasuringDC dc(list, font);
    return LineHeight(dc.Get());
}

LRESULT CALLBACK ListBoxProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        CreateControlState<ListBoxState>(list);
        return DefWindowProcW(list, message, wParam, lParam);
    }
    auto* state = ControlState<ListBoxState>(list);
    if (!state)
        return DefWindowProcW(list, message, wParam, lParam);
    // The list's own messages first: the readers of a list ask for its lines one message at a time.
    if (message >= LB_ADDSTRING && message <= LB_GETITEMHEIGHT)
        return ListMessage(list, state, message, wParam, lParam);
    LRESULT result = 0;
    if (HandleFontMessage(list, message, wParam, lParam, state->font, result)) {
        if (message == WM_SETFONT) {
            state->itemHeightKnown = false;
            ForgetVisibleLines(state);
            SetTop(list, state, state->top);
        }
        return result;
    }
    switch (message) {
    case WM_CREATE:
        state->itemHeightKnown = false;
        ForgetVisibleLines(state);
        state->wantsBar = (GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL) != 0;
        state->barShown = state->wantsBar;
        UpdateBar(list, state);
        return 0;
    case WM_NCDESTROY:
        DestroyControlState<ListBoxState>(list);
        break;
    case WM_PAINT:
        Paint(list, state);
        return 0;
    case WM_SIZE:
        ForgetVisibleLines(state);
        SetTop(list, state, state->top);
        break;
    case WM_VSCROLL:
        Scroll(list, state, wParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (GetWindowLongW(list, GWL_STYLE) & LBS_NOTIFY)
            NotifyParent(list, LBN_DBLCLK);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        return PointerMessage(list, state, message, lParam);
    case WM_KEYDOWN:
        if (KeyDown(list, state, wParam))
            return 0;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (GetWindowLongW(list, GWL_STYLE) & LBS_NOTIFY)
            NotifyParent(list, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        break;
    default:
        break;
    }
    return DefWindowProcW(list, message, wParam, lParam);
}

} // namespace

void RegisterListBoxClass() {
    RegisterControlClass(u"LISTBOX", ListBoxProc, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
}
