// "EDIT": a single-line or multi-line (ES_MULTILINE) text field with a caret, typing, a selection and the
// EM_* messages. Lines are separated by "\r\n" only; long lines are not wrapped but scrolled, so the
// line messages always count the lines of the text. The parent hears EN_CHANGE after the user or
// EM_REPLACESEL changed the text, and after WM_SETTEXT changed a single-line field's text (a multi-line
// field stays silent then, as the platform's does).
#include "platform/controls/ControlClass.h"
#include "platform/controls/ControlPaint.h"
#include "platform/controls/EditBuffer.h"

#include <algorithm>

namespace {

// What the user may enter until EM_LIMITTEXT sets another limit; EM_LIMITTEXT 0 lifts it.
constexpr size_t DefaultLimit = 32767;
// One below the largest int, so a text at this limit still has a length and positions that fit the
// buffer's int indexes.
constexpr size_t NoLimit = 0x7FFFFFFE;
constexpr int Margin = 2;
constexpr int TopMargin = 1;

// One record per window, made at WM_NCCREATE and dropped at WM_NCDESTROY. The buffer holds text
// and selection; firstLine and scrollX only describe the view and have to be brought up to date
// after the caret moves.
struct EditState {
    EditBuffer buffer;
    HFONT font = nullptr;
    size_t limit = DefaultLimit;
    int firstLine = 0; // the line at the top of a multi-line field
    int scrollX = 0;   // pixels the text is scrolled to the left
    bool dragging = false;
    bool focused = false;
};

LONG Style(HWND edit) {
    return static_cast<LONG>(GetWindowLongW(edit, GWL_STYLE));
}

bool IsMultiLine(HWND edit) {
    return (Style(edit) & ES_MULTILINE) != 0;
}

bool IsReadOnly(HWND edit) {
    return (Style(edit) & ES_READONLY) != 0;
}

// The view points into the buffer's own string, so it is good only until the text changes. The
// line must exist: LineIndex gives -1 for others, and substr would throw on that.
std::u16string_view LineText(const EditBuffer& buffer, int line) {
    return std::u16string_view(buffer.Text())
        .substr(static_cast<size_t>(buffer.LineIndex(line)), static_cast<size_t>(buffer.LineLength(line)));
}

// Changes the scroll position only when the caret has left the visible part, so moves within it
// don't shift the text. It must run after the buffer has its new caret.
void ScrollCaretIntoView(HWND edit, EditState* state) {
    const EditBuffer& buffer = state->buffer;
    MeasuringDC dc(edit, state->font);
    RECT client{};
    GetClientRect(edit, &client);
    int line = buffer.LineFromChar(buffer.Caret());
    if (IsMultiLine(edit)) {
        int visible = std::max(1, (client.bottom - client.top - TopMargin) / LineHeight(dc.Get()));
        if (line < state->firstLine)
            state->firstLine = line;
        else if (line >= state->firstLine + visible)
            state->firstLine = line - visible + 1;
    }
    int room = std::max(1, client.right - client.left - 2 * Margin);
    int start = buffer.LineIndex(line);
    int x = TextWidth(dc.Get(), buffer.Text().c_str() + start, buffer.Caret() - start);
    // A jump leaves a quarter of the width beyond the caret, so that the next few characters need
    // no scrolling. With room 100 and scrollX 0, a caret at 150 scrolls to 75 and stands 75 pixels
    // in; going back to 60 then scrolls to 35 and it stands 25 pixels in.
    if (x < state->scrollX)
        state->scrollX = std::max(0, x - room / 4);
    else if (x > state->scrollX + room)
        state->scrollX = x - room + room / 4;
}

// The whole client area is repainted because the caret and the selection are drawn by Paint
// itself, and a scroll shifts all of the text. Code that changes the selection or the text through
// the user's input ends here.
void CaretMoved(HWND edit, EditState* state) {
    InvalidateRect(edit, nullptr, TRUE);
    ScrollCaretIntoView(edit, state);
}

void MoveCaret(HWND edit, EditState* state, int position) {
    state->buffer.Select(position, position);
    CaretMoved(edit, state);
}

// The parent hears EN_MAXTEXT when the limit cuts the text short; a replacement that was cut is reported
// as a change even when nothing of it fitted.
void Replace(HWND edit, EditState* state, std::u16string_view text) {
    const EditBuffer& buffer = state->buffer;
    // What remains once the selection is gone. With limit 10, length 8 and 3 units selected, 5
    // remain; inserting 6 would make 11, so the parent gets EN_MAXTEXT and only 5 units go in.
    size_t kept = static_cast<size_t>(buffer.Length() - (buffer.SelectionEnd() - buffer.SelectionStart()));
    bool cut = kept + text.size() > state->limit;
    if (cut)
        NotifyParent(edit, EN_MAXTEXT);
    // The replacement runs in either case, since it is the left operand. False means that nothing
    // was selected and nothing inserted, and then the parent hears of no change.
    if (!state->buffer.ReplaceSelection(text, state->limit) && !cut)
        return;
    CaretMoved(edit, state);
    NotifyParent(edit, EN_UPDATE);
    NotifyParent(edit, EN_CHANGE);
}

// With no selection, the neighbouring character is selected first and then replaced by nothing, so
// deletion shares the notifications of Replace. A line break counts as one neighbour, because the
// buffer steps over "\r\n" as a pair. At either end of the text there is no neighbour and nothing
// happens.
void DeleteBeside(HWND edit, EditState* state, bool forward) {
    EditBuffer& buffer = state->buffer;
    if (buffer.SelectionStart() == buffer.SelectionEnd()) {
        int caret = buffer.Caret();
        int other = forward ? buffer.StepRight(caret) : buffer.StepLeft(caret);
        if (other == caret)
            return;
        buffer.Select(caret, other);
    }
    Replace(edit, state, u"");
}

int VerticalStep(const EditBuffer& buffer, int delta) {
    int caret = buffer.Caret();
    int line = buffer.LineFromChar(caret);
    int target = line + delta;
    if (target < 0 || target >= buffer.LineCount())
        return caret;
    // The column counts characters, not pixels, and is not remembered between steps: from column
    // 10 onto a line of 4 the caret lands at column 4, and the next step starts from there.
    int column = caret - buffer.LineIndex(line);
    return buffer.LineIndex(target) + std::min(column, buffer.LineLength(target));
}

// Returns true for a key that the field consumes, even if the caret could not move; other keys go
// on to DefWindowProcW. Shift is not looked at, so each of the moves collapses the selection.
bool KeyDown(HWND edit, EditState* state, WPARAM key) {
    const EditBuffer& buffer = state->buffer;
    bool collapsed = buffer.SelectionStart() == buffer.SelectionEnd();
    int line = buffer.LineFromChar(buffer.Caret());
    bool multiLine = IsMultiLine(edit);
    switch (key) {
    case VK_LEFT:
        // A selection is left at its near side instead of stepping from the caret: with 3 to 7
        // selected, Left goes to 3 and Right to 7.
        MoveCaret(edit, state, collapsed ? buffer.StepLeft(buffer.Caret()) : buffer.SelectionStart());
        return true;
    case VK_RIGHT:
        MoveCaret(edit, state, collapsed ? buffer.StepRight(buffer.Caret()) : buffer.SelectionEnd());
        return true;
    case VK_UP:
        // A single-line field has no line above or below, so Up and Down act as steps to the left
        // and right.
        MoveCaret(edit, state, multiLine ? VerticalStep(buffer, -1) : buffer.StepLeft(buffer.Caret()));
        return true;
    case VK_DOWN:
        MoveCaret(edit, state, multiLine ? VerticalStep(buffer, 1) : buffer.StepRight(buffer.Caret()));
        return true;
    case VK_HOME:
        MoveCaret(edit, state, buffer.LineIndex(line));
        return true;
    case VK_END:
        MoveCaret(edit, state, buffer.LineEnd(line));
        return true;
    case VK_DELETE:
        if (!IsReadOnly(edit))
            DeleteBeside(edit, state, true);
        return true;
    }
    return false;
}

void TypeChar(HWND edit, EditState* state, WCHAR c) {
    if (IsReadOnly(edit))
        return;
    bool multiLine = IsMultiLine(edit);
    // Backspace arrives as a character below 0x20, so it is tested before the filter for control
    // characters at the end. Delete comes through KeyDown instead.
    if (c == VK_BACK)
        DeleteBeside(edit, state, false);
    else if (c == u'\r' && multiLine)
        Replace(edit, state, u"\r\n");
    else if (c == u'\t' && multiLine)
        Replace(edit, state, u"\t");
    else if (c >= 0x20 && c != 0x7F)
        Replace(edit, state, std::u16string_view(&c, 1));
}

int LineLengthAt(const EditBuffer& buffer, int index) {
    if (index < 0) {
        // The characters outside the selection on the lines that the selection touches.
        int start = buffer.SelectionStart();
        int end = buffer.SelectionEnd();
        // For "abcd\r\nefgh" with 2 to 8 selected, 2 characters stand before the selection on the
        // first line and 10 - 8 = 2 after it on the second, so the answer is 4.
        int before = start - buffer.LineIndex(buffer.LineFromChar(start));
        // A selection that ends between '\r' and '\n' lies one past the line's end, which would
        // count as -1 without the lower bound.
        int after = std::max(0, buffer.LineEnd(buffer.LineFromChar(end)) - end);
        return before + after;
    }
    if (index > buffer.Length())
        return 0;
    // The index names a character, not a line; one equal to the text length is accepted and means
    // the last line.
    return buffer.LineLength(buffer.LineFromChar(index));
}

// The first WORD of the buffer holds its capacity; the line is copied without a terminator.
int CopyLine(const EditBuffer& buffer, int line, WCHAR* target) {
    if (!target || line < 0 || line >= buffer.LineCount())
        return 0;
    // The capacity has to be read before the copy, which overwrites the same word. A capacity of
    // 10 and a line of 14 copies 10 characters and returns 10.
    auto capacity = static_cast<size_t>(static_cast<WORD>(target[0]));
    std::u16string_view text = LineText(buffer, line);
    size_t count = std::min(capacity, text.size());
    std::copy_n(text.begin(), count, target);
    return static_cast<int>(count);
}

// The start becomes the anchor and the end becomes the caret, so a later drag extends from the
// start. A negative start drops the selection where the caret is; a negative end reaches to the
// end of the text, so 0 and -1 select everything.
void SetSelection(HWND edit, EditState* state, int start, LPARAM end) {
    EditBuffer& buffer = state->buffer;
    if (start < 0)
        buffer.Select(buffer.Caret(), buffer.Caret());
    else
        buffer.Select(start,
                      end < 0 ? buffer.Length() : static_cast<int>(std::min<LPARAM>(end, buffer.Length())));
    CaretMoved(edit, state);
}

LRESULT GetSelection(const EditBuffer& buffer, WPARAM startOut, LPARAM endOut) {
    auto start = static_cast<DWORD>(buffer.SelectionStart());
    auto end = static_cast<DWORD>(buffer.SelectionEnd());
    if (startOut)
        *reinterpret_cast<DWORD*>(startOut) = start;
    if (endOut)
        *reinterpret_cast<DWORD*>(endOut) = end;
    // The return value has 16 bits for each position. Longer texts get -1 here, while the two
    // output values above still hold the full positions.
    if (start > 0xFFFF || end > 0xFFFF)
        return -1;
    // A selection from 3 to 7 gives 0x00070003. Passing through DWORD keeps the value positive
    // when the end is 0x8000 or more.
    return static_cast<LRESULT>(static_cast<DWORD>(MAKELONG(start, end)));
}

LRESULT EditMessage(HWND edit, EditState* state, UINT message, WPARAM wParam, LPARAM lParam) {
    EditBuffer& buffer = state->buffer;
    int index = static_cast<int>(wParam);
    switch (message) {
    case EM_GETSEL:
        return GetSelection(buffer, wParam, lParam);
    case EM_SETSEL:
        SetSelection(edit, state, index, lParam);
        return 0;
    case EM_GETLINECOUNT:
        return buffer.LineCount();
    case EM_LINEINDEX:
        // -1 asks for the caret's line; a line that does not exist gets -1 back from the buffer.
        return buffer.LineIndex(index == -1 ? buffer.LineFromChar(buffer.Caret()) : index);
    case EM_LINELENGTH:
        return LineLengthAt(buffer, index);
    case EM_LINEFROMCHAR:
        return buffer.LineFromChar(index == -1 ? buffer.SelectionStart() : std::min(index, buffer.Length()));
    case EM_GETLINE:
        return CopyLine(buffer, IsMultiLine(edit) ? index : 0, reinterpret_cast<WCHAR*>(lParam));
    case EM_REPLACESEL:
        // Null counts as empty text, which deletes the selection. The read-only style is not asked
        // here, as it holds back only the user's keys.
        Replace(edit, state, lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"");
        return 0;
    case EM_LIMITTEXT:
        // Only later replacements are measured against the limit; text already present stays, and
        // WM_SETTEXT is not bound by it.
        state->limit = wParam ? static_cast<size_t>(wParam) : NoLimit;
        return 0;
    }
    return 0;
}

LRESULT TextMessage(HWND edit, EditState* state, UINT message, WPARAM wParam, LPARAM lParam) {
    EditBuffer& buffer = state->buffer;
    switch (message) {
    case WM_SETTEXT: {
        std::u16string_view text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
        // Compared before the buffer takes the new text, since afterwards the two would be equal
        // every time.
        bool changed = text != buffer.Text();
        buffer.SetText(text);
        state->firstLine = state->scrollX = 0;
        InvalidateRect(edit, nullptr, TRUE);
        DefWindowProcW(edit, message, wParam, lParam);
        if (changed && !IsMultiLine(edit)) {
            NotifyParent(edit, EN_UPDATE);
            NotifyParent(edit, EN_CHANGE);
        }
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* target = reinterpret_cast<WCHAR*>(lParam);
        if (!target || wParam == 0)
            return 0;
        // The size in wParam includes the terminator: 5 allows 4 characters and the null, and the
        // result is 4.
        size_t count = std::min(buffer.Text().size(), static_cast<size_t>(wParam) - 1);
        std::copy_n(buffer.Text().begin(), count, target);
        target[count] = u'\0';
        return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
        return buffer.Length();
    }
    return 0;
}

// Gives the text position nearest to a client point, the reverse of the placing done in Paint. A
// point above or below the text is clamped to an existing line, which matters while a captured
// drag runs outside the window.
int PositionAt(HWND edit, const EditState* state, POINT point) {
    const EditBuffer& buffer = state->buffer;
    MeasuringDC dc(edit, state->font);
    int line = 0;
    if (IsMultiLine(edit))
        line = std::clamp(state->firstLine + (point.y - TopMargin) / LineHeight(dc.Get()), 0,
                          buffer.LineCount() - 1);
    std::u16string_view text = LineText(buffer, line);
    int x = point.x - Margin + state->scrollX;
    int previous = 0;
    for (int count = 1; count <= static_cast<int>(text.size()); ++count) {
        int width = TextWidth(dc.Get(), text.data(), count);
        // The boundary lies in the middle of each character. With characters 10 pixels wide, x =
        // 14 is below the middle of the second, (10 + 20) / 2 = 15, and gives position 1, while 16
        // gives position 2. An x left of the text gives the line's start.
        if (x < (previous + width) / 2)
            return buffer.LineIndex(line) + count - 1;
        previous = width;
    }
    return buffer.LineIndex(line) + static_cast<int>(text.size());
}

LRESULT PointerMessage(HWND edit, EditState* state, UINT message, LPARAM lParam) {
    EditBuffer& buffer = state->buffer;
    switch (message) {
    case WM_LBUTTONDOWN:
        SetFocus(edit);
        // Anchor and caret both land on the pressed position, and the moves that follow keep that
        // anchor and change only the caret.
        MoveCaret(edit, state, PositionAt(edit, state, MousePoint(lParam)));
        state->dragging = true;
        // The capture keeps moves and the release coming to this window when the pointer leaves
        // it.
        SetCapture(edit);
        break;
    case WM_MOUSEMOVE:
        if (state->dragging) {
            buffer.Select(buffer.Anchor(), PositionAt(edit, state, MousePoint(lParam)));
            CaretMoved(edit, state);
        }
        break;
    case WM_LBUTTONUP:
        if (state->dragging) {
            // Cleared before ReleaseCapture, which itself sends WM_CAPTURECHANGED to this window.
            state->dragging = false;
            ReleaseCapture();
        }
        break;
    case WM_CAPTURECHANGED:
        // Losing the capture to another window ends the drag but keeps the selection made so far.
        state->dragging = false;
        break;
    }
    return 0;
}

// One line in three runs: before, inside and after the selection, which shows only while focused.
void PaintLine(HDC dc, const EditState* state, int line, int x, int y, int height) {
    const EditBuffer& buffer = state->buffer;
    std::u16string_view text = LineText(buffer, line);
    int length = static_cast<int>(text.size());
    int start = buffer.LineIndex(line);
    // Without focus both bounds stay at the end, so the first run draws the whole line and the
    // other two are empty.
    int from = length;
    int to = length;
    if (state->focused) {
        // Cuts the selection down to this line: for a line that starts at 6 with 4 characters, 2
        // to 8 becomes 0 to 2. A line outside the selection gets equal bounds and so no highlight.
        from = std::clamp(buffer.SelectionStart() - start, 0, length);
        to = std::clamp(buffer.SelectionEnd() - start, 0, length);
    }
    ExtTextOutW(dc, x, y, 0, nullptr, text.data(), static_cast<UINT>(from), nullptr);
    int fromX = x + TextWidth(dc, text.data(), from);
    int toX = x + TextWidth(dc, text.data(), to);
    if (to > from) {
        COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        FillColor(dc, RECT{fromX, y, toX, y + height}, highlight);
        COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        COLORREF oldBack = SetBkColor(dc, highlight);
        ExtTextOutW(dc, fromX, y, 0, nullptr, text.data() + from, static_cast<UINT>(to - from), nullptr);
        // The third run needs the colours that were set before the highlight, which may be the
        // parent's choice from WM_CTLCOLOR*.
        SetTextColor(dc, oldText);
        SetBkColor(dc, oldBack);
    }
    ExtTextOutW(dc, toX, y, 0, nullptr, text.data() + to, static_cast<UINT>(length - to), nullptr);
}

void Paint(HWND edit, const EditState* state) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(edit, &paint);
    RECT client{};
    GetClientRect(edit, &client);
    bool passive = IsReadOnly(edit) || !IsWindowEnabled(edit);
    PaintControlBackground(edit, dc, client, passive ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                           passive ? COLOR_BTNFACE : COLOR_WINDOW);
    {
        // The inner block ends this object's life before EndPaint, so the old font returns while
        // the DC is still valid.
        SelectedFont font(dc, state->font);
        const EditBuffer& buffer = state->buffer;
        int height = LineHeight(dc);
        int first = IsMultiLine(edit) ? state->firstLine : 0;
        int last = IsMultiLine(edit) ? buffer.LineCount() - 1 : 0;
        int caretLine = buffer.LineFromChar(buffer.Caret());
        // A line that begins above the bottom edge is drawn even if it is cut off. With height 16
        // and bottom 40, the lines at 1, 17 and 33 are painted and the one at 49 ends the loop.
        for (int line = first; line <= last && TopMargin + (line - first) * height < client.bottom; ++line) {
            int y = TopMargin + (line - first) * height;
            PaintLine(dc, state, line, Margin - state->scrollX, y, height);
            if (state->focused && line == caretLine) {
                int x = Margin - state->scrollX +
                        TextWidth(dc, buffer.Text().c_str() + buffer.LineIndex(line),
                                  buffer.Caret() - buffer.LineIndex(line));
                FillColor(dc, RECT{x, y, x + 1, y + height}, GetSysColor(COLOR_WINDOWTEXT));
            }
        }
    }
    EndPaint(edit, &paint);
}

void FocusChanged(HWND edit, EditState* state, bool focused) {
    state->focused = focused;
    // Caret and selection show only with focus, so gaining or losing it changes the picture.
    InvalidateRect(edit, nullptr, TRUE);
    NotifyParent(edit, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        CreateControlState<EditState>(edit);
        return DefWindowProcW(edit, message, wParam, lParam);
    }
    auto* state = ControlState<EditState>(edit);
    if (!state)
        return DefWindowProcW(edit, message, wParam, lParam);
    LRESULT result = 0;
    if (HandleFontMessage(edit, message, wParam, lParam, state->font, result))
        return result;
    switch (message) {
    case WM_CREATE: {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The initial text goes straight into the buffer, so the parent gets no EN_CHANGE and the
        // limit is not applied.
        if (create && create->lpszName)
            state->buffer.SetText(create->lpszName);
        return 0;
    }
    case WM_NCDESTROY:
        // The state pointer is dead after this call; the case leaves the switch for
        // DefWindowProcW, which does not need it.
        DestroyControlState<EditState>(edit);
        break;
    case WM_PAINT:
        Paint(edit, state);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        FocusChanged(edit, state, message == WM_SETFOCUS);
        return 0;
    case WM_KEYDOWN:
        if (KeyDown(edit, state, wParam))
            return 0;
        break;
    case WM_CHAR:
        TypeChar(edit, state, static_cast<WCHAR>(wParam));
        return 0;
    case WM_LBUTTONDBLCLK: // a quick second tap places the caret as the first did
        return PointerMessage(edit, state, WM_LBUTTONDOWN, lParam);
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        return PointerMessage(edit, state, message, lParam);
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return TextMessage(edit, state, message, wParam, lParam);
    default:
        // Messages in this range that EditMessage has no case for are answered with 0 and do not
        // reach DefWindowProcW.
        if (message >= EM_GETSEL && message <= EM_LINEFROMCHAR)
            return EditMessage(edit, state, message, wParam, lParam);
    }
    return DefWindowProcW(edit, message, wParam, lParam);
}

} // namespace

void RegisterEditClass() {
    // Without CS_DBLCLKS a quick second press would arrive as WM_LBUTTONDOWN and not as
    // WM_LBUTTONDBLCLK.
    RegisterControlClass(u"EDIT", EditProc, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
}
