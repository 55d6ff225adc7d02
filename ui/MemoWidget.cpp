/*
 * Wraps a multi-line edit window and offers its text through a line list and its selection through
 * edit messages. Selection positions count from 0 and the end lies just past the last selected
 * character.
 */
#include "ui/MemoWidget.h"

MemoWidget::MemoWidget(Widget* parent, DWORD style) {
    CreateAsChild(parent, u"EDIT", nullptr, style | ES_MULTILINE);
    Lines = std::make_unique<EditLines>(Handle);
}

bool MemoWidget::HandleMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam) {
    // wParam is compared whole because the main window passes on the notification code alone.
    if (message == WM_COMMAND && wParam == EN_CHANGE) {
        Invalidate();
        CallHook(ChangeHook, nullptr);
    }
    return Widget::HandleMessage(result, message, wParam, lParam);
}

void MemoWidget::GetSelection(DWORD& start, DWORD& end) {
    start = 0;
    end = 0;
    // The positions come back through the two pointers rather than the return value, which has
    // only 16 bits for each.
    SendMessageW(Handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
}

int32_t MemoWidget::SelectionStart() {
    DWORD start = 0;
    SendMessageW(Handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int32_t>(start);
}

int32_t MemoWidget::SelectionLength() {
    DWORD start = 0;
    DWORD end = 0;
    GetSelection(start, end);
    return static_cast<int32_t>(end) - static_cast<int32_t>(start);
}

// The start stays and the end moves: start 4 with length 3 selects 4 to 7, and length 0 leaves
// just a caret at 4.
void MemoWidget::SetSelectionLength(int32_t length) {
    DWORD start = 0;
    DWORD end = 0;
    GetSelection(start, end);
    SendMessageW(Handle, EM_SETSEL, start, static_cast<LPARAM>(static_cast<int32_t>(start) + length));
}

WString MemoWidget::SelectedText() {
    // Copy counts from 1 and the control from 0, hence the + 1: a selection from 4 to 9 becomes
    // Copy(5, 5).
    return Lines->GetAllText().Copy(SelectionStart() + 1, SelectionLength());
}

void MemoWidget::ReplaceSelection(const WString& text) {
    // With nothing selected the text is inserted at the caret. The 0 means that the user cannot
    // undo the replacement.
    SendMessageW(Handle, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.CStr()));
}
