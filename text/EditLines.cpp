/*
 * Edits the text of a multi-line edit control through window messages, by turning line indexes
 * into character positions. Adding, inserting and deleting find a range with LineIndex and
 * LineLength and hand it to Replace. The control holds the text; the only copy here is the one
 * GetLine leaves in current.
 */
#include "text/EditLines.h"

#include "platform/WinUser.h"

namespace {

constexpr int32_t LineBufferSize = 4096;

} // namespace

int32_t EditLines::LineIndex(int32_t index) {
    if (index < 0)
        return -1;
    return static_cast<int32_t>(SendMessageW(window, EM_LINEINDEX, static_cast<WPARAM>(index), 0));
}

int32_t EditLines::LineLength(int32_t position) {
    return static_cast<int32_t>(SendMessageW(window, EM_LINELENGTH, static_cast<WPARAM>(position), 0));
}

int32_t EditLines::Replace(int32_t from, int32_t to, const WString& text) {
    // EM_REPLACESEL acts on the selection, so the range is selected first and the user's own
    // selection is lost. Equal ends insert without removing anything.
    SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(to));
    return static_cast<int32_t>(
        SendMessageW(window, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.CStr())));
}

WString& EditLines::GetLine(int32_t index) {
    WCHAR buffer[LineBufferSize];
    // The first word tells the control how many characters the buffer holds; one is kept for the
    // terminator.
    buffer[0] = static_cast<WCHAR>(LineBufferSize - 1);
    LRESULT count = index < 0 ? -1
                              : SendMessageW(window, EM_GETLINE, static_cast<WPARAM>(index),
                                             reinterpret_cast<LPARAM>(buffer));
    // The upper bound keeps buffer[count] inside the array; EM_GETLINE writes no terminator
    // itself.
    if (count < 0 || count >= LineBufferSize) {
        current.Assign(u"");
        return current;
    }
    buffer[count] = 0;
    current.Assign(buffer);
    return current;
}

int32_t EditLines::AddLine(const WString& line) {
    return InsertLine(Count(), line);
}

int32_t EditLines::InsertLine(int32_t index, const WString& line) {
    int32_t position = LineIndex(index);
    if (position < 0) {
        // Past the last line: at the end of the previous line's text, or, when that line does not exist
        // either, at the end of the whole text.
        int32_t previous = LineIndex(index - 1);
        if (previous >= 0)
            position = previous + LineLength(previous);
        else
            position = GetWindowTextLengthW(window);
    }
    return Replace(position, position, WString::ConcatCStr(line, u"\r\n"));
}

int32_t EditLines::DeleteLine(int32_t index) {
    int32_t start = LineIndex(index);
    if (start < 0)
        return start;
    int32_t end = LineIndex(index + 1);
    if (end < 0)
        end = start + LineLength(start);
    return Replace(start, end, WString());
}

int32_t EditLines::Clear() {
    return SetWindowTextW(window, u"");
}

int32_t EditLines::Count() {
    int32_t lines = static_cast<int32_t>(SendMessageW(window, EM_GETLINECOUNT, 0, 0));
    int32_t last = LineIndex(lines - 1);
    // For "a\r\n" the control reports two lines, the second empty, so the count is 1; for an empty
    // control it is 0.
    if (last >= 0 && LineLength(last) == 0)
        return lines - 1;
    return lines;
}
