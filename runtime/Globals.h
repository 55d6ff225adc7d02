// The few process-wide globals of the program.
#pragma once

#include "platform/WinTypes.h"

class SchemeBase;

// The program's instance handle, stored first thing by the entry function.
extern HINSTANCE InstanceHandle;
// The one Scheme, null until it is built.
extern SchemeBase* TheScheme;
// The first main window created: the owner of timers and of the special-folder lookup.
extern HWND FirstMainWindow;
