// A LineList over a list box: each operation is one list box message.
#pragma once

#include "platform/WinTypes.h"
#include "text/LineList.h"

#include <vector>

class ListBoxLines : public LineList {
public:
    explicit ListBoxLines(HWND listBox) : window(listBox) {}

    WString& GetLine(int32_t index) override;
    int32_t AddLine(const WString& line) override;
    int32_t InsertLine(int32_t index, const WString& line) override;
    int32_t DeleteLine(int32_t index) override;
    int32_t Clear() override;
    int32_t Count() override;

    HWND window = nullptr;
    // The line most recently returned by GetLine.
    WString current;

private:
    // What the control copies a line into; kept, so that reading line after line allocates nothing.
    std::vector<WCHAR> buffer;
};
