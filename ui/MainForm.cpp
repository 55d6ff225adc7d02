/*
 * Ties the main window to its element: CreateControl builds the window, installs the hooks,
 * applies the properties, shows it and queues the start event. Activation, resizing and starting
 * are sent on to links, while a close request is answered through KeepOpenLink.
 */
#include "ui/MainForm.h"

#include "runtime/Lifecycle.h"
#include "runtime/StartList.h"

namespace {

MainForm* Self(void* owner) {
    return static_cast<MainForm*>(owner);
}

void RaiseActivation(void* owner, void* argument) {
    MainForm* form = Self(owner);
    SendEmpty(argument == nullptr ? form->OnActivate : form->OnDeactivate);
}

void RaiseResize(void* owner, void*) {
    SendEmpty(Self(owner)->OnResize);
}

void RaiseStart(void* owner, void*) {
    SendEmpty(Self(owner)->OnStart);
}

// Any nonzero answer becomes 1, because the veto is a single byte: 256 cut to a byte would be 0
// and let the window close.
void AskKeepOpen(void* owner, void* argument) {
    Value request;
    int32_t keepOpen = ReadInt(&request, Self(owner)->KeepOpenLink, 0);
    *static_cast<uint8_t*>(argument) = keepOpen != 0 ? 1 : 0;
}

} // namespace

MainForm::~MainForm() {
    CurrentDispatch = IgnoreLink;
    // The base destructor clears only the hooks common to all widgets, so the two that MainWindow
    // adds are cleared here.
    if (auto* window = static_cast<MainWindow*>(Control)) {
        window->ActivateHook = nullptr;
        window->CloseHook = nullptr;
    }
}

void MainForm::ApplyPlacement() {
    if (BorderStyle != 0)
        ControlElement::ApplyPlacement();
}

void MainForm::CreateControl() {
    if (Control != nullptr)
        return;
    DWORD style = BorderStyle != 0 ? WS_OVERLAPPEDWINDOW : WS_VISIBLE;
    auto* window = MakeWidget<MainWindow>(Caption, style);
    window->ApplyBorderStyle(BorderStyle);
    window->ActivateHook = MakeHook(this, &RaiseActivation);
    window->SizeHook = MakeHook(this, &RaiseResize);
    window->CloseHook = MakeHook(this, &AskKeepOpen);
    window->SetIcons(nullptr);
    // Must come before ApplyProperties, which returns at once while Control is null.
    Control = window;
    Border = 1;
    ApplyProperties();
    window->Show();
    if (FirstMainWindow == nullptr)
        FirstMainWindow = window->Handle;
    // OnStart is not sent here; the hook waits in the start list.
    AppendStartHook(MakeHook(this, &RaiseStart));
}

void MainForm::Close(void* self, Value*, uint16_t) {
    auto* form = static_cast<MainForm*>(self);
    // Sending the message does not destroy the window: its handler only posts the quit message.
    // CloseHook is not asked on this path.
    if (form->Control != nullptr)
        SendMessageW(form->Control->Handle, WM_DESTROY, 0, 0);
}
