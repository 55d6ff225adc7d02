/*
 * Lets other elements change and read the lines of a list box. The constructor creates the widget
 * and borrows its line list, which the static entries then work on. Adding, clearing and loading
 * send OnChange themselves, while a selection made by the user arrives through CommandHook and
 * RaiseChange.
 */
#include "ui/ListBox.h"

#include "text/Paths.h"
#include "ui/ListBoxWidget.h"

namespace {

ListBox* Self(void* self) {
    return static_cast<ListBox*>(self);
}

void RaiseChange(void* owner, void*) {
    SendEmpty(Self(owner)->OnChange);
}

} // namespace

ListBox::ListBox(Widget* parent) {
    auto* widget = MakeWidget<ListBoxWidget>(parent);
    Control = widget;
    // The widget keeps ownership through its unique_ptr; Lines is only a borrowed pointer and must
    // not be deleted or used after the widget is gone.
    Lines = widget->Lines.get();
}

void ListBox::CreateControl() {
    ApplyProperties();
    SendMessageW(Control->Handle, LB_SETHORIZONTALEXTENT, 200, 0);
    // ApplyProperties does not set CommandHook, so it is installed separately here.
    Control->CommandHook = MakeHook(this, &RaiseChange);
}

void ListBox::Add(void* self, Value* value, uint16_t) {
    ListBox* e = Self(self);
    WString text = ReadStr(value, e->LineLink, WString());
    if (e->AddToTop == 0)
        e->Lines->AddLine(text);
    else
        e->Lines->InsertLine(0, text);
    SendEmpty(e->OnChange);
}

void ListBox::Clear(void* self, Value*, uint16_t) {
    ListBox* e = Self(self);
    e->Lines->Clear();
    SendEmpty(e->OnChange);
}

void ListBox::LoadFromFile(void* self, Value* value, uint16_t) {
    ListBox* e = Self(self);
    WString name = ReadStr(value, e->FileNameLink, e->FileName);
    WString path = ResolvePath(name);
    // Tested before Clear, so that a wrong name does not cost the present lines.
    if (!FileExists(path))
        return;
    e->Lines->Clear();
    e->Lines->LoadFromFile(path);
    SendEmpty(e->OnChange);
}

void ListBox::SetSelection(void* self, Value* value, uint16_t) {
    // The number is a 0-based index. -1 widens to a WPARAM with all bits set, which the control
    // takes as a request to clear the selection.
    SendMessageW(Self(self)->Control->Handle, LB_SETCURSEL, static_cast<WPARAM>(ToInt(*value)), 0);
}

void ListBox::GetCount(void* self, Value* value, uint16_t) {
    value->kind = ValueKind::Integer;
    value->integer = Self(self)->Lines->Count();
}

void ListBox::GetSelected(void* self, Value* value, uint16_t) {
    ListBox* e = Self(self);
    LRESULT selected = SendMessageW(e->Control->Handle, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL answers LB_ERR, which is -1, when nothing is selected; the upper test keeps
    // GetLine within the list.
    if (selected < 0 || selected >= e->Lines->Count())
        return;
    value->kind = ValueKind::String;
    value->text = e->Lines->GetLine(static_cast<int32_t>(selected));
}
