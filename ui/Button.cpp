#include "ui/Button.h"

#include "ui/ButtonWidget.h"

namespace {

void RaiseClick(void* owner, void*) {
    auto* button = static_cast<Button*>(owner);
    // The target gets a copy of its own, so nothing it does to the Value changes Data.
    Value value;
    Assign(value, button->Data);
    Send(button->OnClick, &value);
}

} // namespace

void Button::CreateControl() {
    if (Control == nullptr) {
        Control = MakeWidget<ButtonWidget>(Parent, Caption);
        Control->CommandHook = MakeHook(this, &RaiseClick);
    }
    ApplyProperties();
}
