// A LineList over a multi-line edit control: one line per "\r\n"-ended line of the control's text.
#pragma once

#include "platform/WinTypes.h"
#include "text/LineList.h"

class EditLines : public LineList {
public:
    explicit EditLines(HWND edit) : window(edit) {}

    WString& GetLine(int32_t index) override;
    // Inserts at the end of the text; a last line without a line break is continued, not ended.
    int32_t AddLine(const WString& line) override;
    int32_t InsertLine(int32_t index, const WString& line) override;
    int32_t DeleteLine(int32_t index) override;
    int32_t Clear() override;
    // The empty line after the last line break is not counted.
    int32_t Count() override;

    HWND window = nullptr;
    // The line most recently returned by GetLine.
    WString current;

private:
    // The character position where the line of that index starts, or a negative number for no such line.
    // A negative index names no line (the control would take it for the caret's line).
    int32_t LineIndex(int32_t index);
    int32_t LineLength(int32_t position);
    int32_t Replace(int32_t from, int32_t to, const WString& text);
};
