/*
 * Connects a visual element to its widget. ApplyProperties pushes the stored fields into the
 * widget and then installs the hooks; after that a hook calls one of the Raise functions, which
 * casts the owner back to the element and sends to the matching link, with the button or key
 * number where there is one. The destructor takes the hooks back, and the two static setters act
 * on the widget alone.
 */
#include "ui/ControlElement.h"

namespace {

// The owner must be the pointer given to MakeHook as a ControlElement, because void* is cast back
// to exactly that type.
ControlElement* Self(void* owner) {
    return static_cast<ControlElement*>(owner);
}

// For the mouse hooks the argument points to a MouseInfo, of which only the button is sent on.
uint8_t ButtonOf(void* argument) {
    return static_cast<MouseInfo*>(argument)->button;
}

// The key number is carried in the pointer value itself, so the argument must not be dereferenced:
// an argument of 0x41 gives 65.
int32_t Key(void* argument) {
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(argument));
}

void RaiseMouseUp(void* owner, void* argument) {
    SendInt(Self(owner)->OnMouseUp, ButtonOf(argument));
}

void RaiseMouseDown(void* owner, void* argument) {
    SendInt(Self(owner)->OnMouseDown, ButtonOf(argument));
}

void RaiseMouseMove(void* owner, void* argument) {
    SendInt(Self(owner)->OnMouseMove, ButtonOf(argument));
}

void RaiseDoubleClick(void* owner, void*) {
    SendEmpty(Self(owner)->OnDoubleClick);
}

void RaiseKeyDown(void* owner, void* argument) {
    SendInt(Self(owner)->OnKeyDown, Key(argument));
}

void RaiseKeyUp(void* owner, void* argument) {
    SendInt(Self(owner)->OnKeyUp, Key(argument));
}

void RaiseFocus(void* owner, void*) {
    SendEmpty(Self(owner)->OnFocus);
}

void RaiseBlur(void* owner, void*) {
    SendEmpty(Self(owner)->OnBlur);
}

} // namespace

ControlElement::~ControlElement() {
    if (Control == nullptr)
        return;
    // Hooks that a derived widget adds are not in this list; the element that sets them clears
    // them in its own destructor, as MainForm does.
    for (Hook** hook :
         {&Control->CommandHook, &Control->MouseDownHook, &Control->MouseMoveHook, &Control->MouseUpHook,
          &Control->KeyUpHook, &Control->KeyDownHook, &Control->FocusHook, &Control->BlurHook,
          &Control->SizeHook, &Control->DoubleClickHook})
        *hook = nullptr;
}

// Uses Control without a test, so the caller makes sure there is a widget, as ApplyProperties
// does.
void ControlElement::ApplyPlacement() {
    Control->MoveTo(Left, Top);
    Control->ResizeTo(Width, Height);
}

void ControlElement::CreateControl() {
    ApplyProperties();
}

void ControlElement::ApplyProperties() {
    if (Control == nullptr)
        return;
    // This call is virtual: MainForm uses it to skip placement for border style 0.
    ApplyPlacement();
    Control->SetShown(Visible != 0);
    Control->SetBorder(Border != 0);
    Control->SetColor(Color);
    Control->SetText(Caption);
    Control->SetFont(MakeFont(Font));
    Control->MouseUpHook = MakeHook(this, &RaiseMouseUp);
    Control->MouseDownHook = MakeHook(this, &RaiseMouseDown);
    Control->MouseMoveHook = MakeHook(this, &RaiseMouseMove);
    Control->DoubleClickHook = MakeHook(this, &RaiseDoubleClick);
    Control->KeyDownHook = MakeHook(this, &RaiseKeyDown);
    Control->KeyUpHook = MakeHook(this, &RaiseKeyUp);
    Control->FocusHook = MakeHook(this, &RaiseFocus);
    Control->BlurHook = MakeHook(this, &RaiseBlur);
}

void ControlElement::SetVisible(void* self, Value* value, uint16_t) {
    auto* e = static_cast<ControlElement*>(self);
    if (e->Control != nullptr)
        e->Control->SetShown(IsTrue(*value));
}

void ControlElement::SetCaption(void* self, Value* value, uint16_t) {
    auto* e = static_cast<ControlElement*>(self);
    if (e->Control != nullptr)
        e->Control->SetText(ToStr(*value));
}
