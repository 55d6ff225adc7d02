#include "text/ListBoxLines.h"

#include "platform/WinUser.h"

#include <algorithm>

namespace {

LPARAM TextParam(const WString& text) {
    return reinterpret_cast<LPARAM>(text.CStr());
}

} // namespace

WString& ListBoxLines::GetLine(int32_t index) {
    // The control writes the whole line into the buffer, so the buffer has at least the line's own size:
    // a fixed large one would overrun for a long line.
    LRESULT length = SendMessageW(window, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    size_t needed = length > 0 ? static_cast<size_t>(length) + 1 : 1;
    if (buffer.size() < needed)
        buffer.resize(needed);
    buffer[0] = 0;
    LRESULT result =
        SendMessageW(window, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    if (result < 0)
        current.Assign(u"");
    else
        current.Assign(buffer.data(), static_cast<int32_t>(std::min<LRESULT>(result, length)));
    return current;
}

int32_t ListBoxLines::AddLine(const WString& line) {
    return static_cast<int32_t>(SendMessageW(window, LB_ADDSTRING, 0, TextParam(line)));
}

int32_t ListBoxLines::InsertLine(int32_t index, const WString& line) {
    return static_cast<int32_t>(
        SendMessageW(window, LB_INSERTSTRING, static_cast<WPARAM>(index), TextParam(line)));
}

int32_t ListBoxLines::DeleteLine(int32_t index) {
    return static_cast<int32_t>(SendMessageW(window, LB_DELETESTRING, static_cast<WPARAM>(index), 0));
}

int32_t ListBoxLines::Clear() {
    return static_cast<int32_t>(SendMessageW(window, LB_RESETCONTENT, 0, 0));
}

int32_t ListBoxLines::Count() {
    return static_cast<int32_t>(SendMessageW(window, LB_GETCOUNT, 0, 0));
}
