// The program's start, run and end around the Scheme: the globals, the run step and the message loop.
#pragma once

#include "text/Globals.h"

// What the entry function builds and tears down: the launcher's network. The constructor builds every
// element (while CurrentDispatch ignores every send); the destructor destroys them, the main form last.
class SchemeBase {
public:
    SchemeBase() = default;
    SchemeBase(const SchemeBase&) = delete;
    SchemeBase& operator=(const SchemeBase&) = delete;
    virtual ~SchemeBase() = default;
    // The main form element handed to RunScheme; null for a scheme without one.
    virtual void* MainFormElement() = 0;
};

// Switches delivery on, fires the start list, then runs the message loop until WM_QUIT.
void RunScheme(void* mainForm);
void PumpMessages();

using SchemeFactory = SchemeBase* (*)();

// The entry function's body: store the instance, build the scheme, run it, tear it down. Returns the
// program's exit code: 0, or 1 when no scheme could be built (out of memory, or the factory gave none) or
// the start list could not grow.
int RunProgram(HINSTANCE instance, SchemeFactory buildScheme);
