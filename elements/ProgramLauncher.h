// Starts another program (optionally waiting for it to end), or opens a file with the platform shell.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct ProgramLauncher : Element {
    WString Arguments;
    WString FileName;
    uint8_t ShowState = 0;
    // Exactly 1: Run waits for the started program to end.
    uint8_t Wait = 0;
    Link* ArgumentsLink = nullptr;
    Link* FileNameLink = nullptr;
    Link* OnDone = nullptr;

    // Starts the program (a failure is silent) and continues at OnDone.
    static void Run(void* self, Value* value, uint16_t index);
    // Hands the file to the platform shell's "open"; sends nothing.
    static void Open(void* self, Value* value, uint16_t index);
};
