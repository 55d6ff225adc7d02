// A multi-line edit field whose lines are reached through a LineList.
#pragma once

#include "text/EditLines.h"
#include "ui/Widget.h"

class MemoWidget : public Widget {
public:
    // ES_MULTILINE is added to the style.
    MemoWidget(Widget* parent, DWORD style);

    // A change of the text repaints the field and calls ChangeHook.
    bool HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) override;

    int32_t SelectionStart();
    int32_t SelectionLength();
    void SetSelectionLength(int32_t length);
    WString SelectedText();
    void ReplaceSelection(const WString& text);

    std::unique_ptr<EditLines> Lines;
    Hook* ChangeHook = nullptr;

private:
    void GetSelection(DWORD& start, DWORD& end);
};
