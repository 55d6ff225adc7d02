// The Hooks fired once, in the order of appending, before the message loop starts.
#pragma once

#include "runtime/Hook.h"

#include <cstdint>

struct StartListRecord {
    Hook** items = nullptr;
    int32_t count = 0;
};

extern StartListRecord StartList;

// Grows the list by exactly one slot. Returns false (and leaves the list as it was) when no memory is left.
bool AppendStartHook(Hook* hook);
// Fires every Hook once; a Hook appended while the list fires is fired in the same pass.
void FireStartList();
// Empties the list (the program ends, or a test starts afresh).
void ClearStartList();
