/*
 * Defines the shared process-wide pointers, null until other code sets them.
 */
#include "text/Globals.h"

HINSTANCE InstanceHandle = nullptr;
SchemeBase* TheScheme = nullptr;
HWND FirstMainWindow = nullptr;
