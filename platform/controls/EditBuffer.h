// The text of an edit control with its selection, and the line arithmetic of its messages. Lines are
// separated by "\r\n"; a line's length never counts its break.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class EditBuffer {
public:
    const std::u16string& Text() const { return text_; }
    int Length() const { return static_cast<int>(text_.size()); }
    // Replaces the whole text; the caret goes to the start.
    void SetText(std::u16string_view text);

    int Anchor() const { return anchor_; }
    int Caret() const { return caret_; }
    int SelectionStart() const;
    int SelectionEnd() const;
    // Both ends are kept inside the text.
    void Select(int anchor, int caret);
    // Replaces the selection with as much of the text as the limit on the whole length lets in; the caret
    // ends after the inserted text. Returns whether the text changed.
    bool ReplaceSelection(std::u16string_view text, size_t limit);

    int LineCount() const { return static_cast<int>(starts_.size()); }
    // The first character of the line, or -1 when there is no such line.
    int LineIndex(int line) const;
    // The line holding the character position (positions past the end belong to the last line).
    int LineFromChar(int position) const;
    int LineLength(int line) const;
    int LineEnd(int line) const { return LineIndex(line) + LineLength(line); }

    // The position one step left or right of the caret, stepping over a line break as one.
    int StepLeft(int position) const;
    int StepRight(int position) const;

private:
    void IndexLines();

    std::u16string text_;
    std::vector<int> starts_{0};
    int anchor_ = 0;
    int caret_ = 0;
};
