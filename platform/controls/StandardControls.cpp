// The standard and common controls: the layer's own window classes for buttons, statics, edits, list boxes,
// scroll bars, progress bars and up-down controls.
#include "platform/controls/StandardControls.h"

#include "platform/CommCtrl.h"
#include "platform/controls/ControlClass.h"

void RegisterStandardControls() {
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterScrollBarClass();
    RegisterProgressClass();
    RegisterUpDownClass();
}

// The common controls are registered with the standard ones, so there is nothing left to do here.
void WINAPI InitCommonControls(void) {}
