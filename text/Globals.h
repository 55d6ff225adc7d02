// The few process-wide globals of the program. They sit beneath the values and links, with the text layer,
// because the executable's folder and the program's resources are found through them.
#pragma once

#include "platform/WinTypes.h"

class SchemeBase;

// The program's instance handle, stored first thing by the entry function.
extern HINSTANCE InstanceHandle;
// The one Scheme, null until it is built.
extern SchemeBase* TheScheme;
// The first main window created: the owner of timers and of the special-folder lookup.
extern HWND FirstMainWindow;
