/*
 * Holds the text with an anchor and a caret, and beside it a list of the positions where lines
 * start. Both ways of changing the text rebuild that list before they return, so line lookups need
 * not scan the text. Positions count UTF-16 units, and selections are clamped to the text.
 */
#include "platform/controls/EditBuffer.h"

#include <algorithm>

void EditBuffer::SetText(std::u16string_view text) {
    text_.assign(text);
    anchor_ = caret_ = 0;
    IndexLines();
}

int EditBuffer::SelectionStart() const {
    return std::min(anchor_, caret_);
}

int EditBuffer::SelectionEnd() const {
    return std::max(anchor_, caret_);
}

void EditBuffer::Select(int anchor, int caret) {
    anchor_ = std::clamp(anchor, 0, Length());
    caret_ = std::clamp(caret, 0, Length());
}

bool EditBuffer::ReplaceSelection(std::u16string_view text, size_t limit) {
    int start = SelectionStart();
    int end = SelectionEnd();
    size_t kept = text_.size() - static_cast<size_t>(end - start);
    // The test keeps the unsigned subtraction from wrapping when the remaining text is already
    // over the limit.
    size_t room = limit > kept ? limit - kept : 0;
    std::u16string_view fits = text.substr(0, std::min(room, text.size()));
    // A line break is let in whole or not at all.
    if (fits.size() < text.size() && !fits.empty() && fits.back() == u'\r' && text[fits.size()] == u'\n')
        fits.remove_suffix(1);
    // With room for 4 units, "abc\r\nd" is cut to "abc\r" and then to "abc".
    text = fits;
    // With a selection the call goes on even if nothing fits, and the selected text is deleted.
    if (start == end && text.empty())
        return false;
    text_.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), text);
    anchor_ = caret_ = start + static_cast<int>(text.size());
    IndexLines();
    return true;
}

int EditBuffer::LineIndex(int line) const {
    if (line < 0 || line >= LineCount())
        return -1;
    return starts_[static_cast<size_t>(line)];
}

int EditBuffer::LineFromChar(int position) const {
    auto after = std::upper_bound(starts_.begin(), starts_.end(), std::max(position, 0));
    return static_cast<int>(after - starts_.begin()) - 1;
}

int EditBuffer::LineLength(int line) const {
    int start = LineIndex(line);
    if (start < 0)
        return 0;
    int next = line + 1 < LineCount() ? starts_[static_cast<size_t>(line) + 1] - 2 : Length();
    return next - start;
}

int EditBuffer::StepLeft(int position) const {
    if (position <= 0)
        return 0;
    if (position >= 2 && text_[static_cast<size_t>(position) - 1] == u'\n' &&
        text_[static_cast<size_t>(position) - 2] == u'\r')
        return position - 2;
    return position - 1;
}

int EditBuffer::StepRight(int position) const {
    if (position >= Length())
        return Length();
    if (position + 1 < Length() && text_[static_cast<size_t>(position)] == u'\r' &&
        text_[static_cast<size_t>(position) + 1] == u'\n')
        return position + 2;
    return position + 1;
}

void EditBuffer::IndexLines() {
    starts_.assign(1, 0);
    for (size_t i = 0; i + 1 < text_.size(); ++i)
        if (text_[i] == u'\r' && text_[i + 1] == u'\n')
            starts_.push_back(static_cast<int>(i + 2));
}
