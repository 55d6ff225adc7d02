// A link: the method entry, its index and the target element. Every event link and data link is one.
#pragma once

#include <cstdint>

struct Value;

// The entry of one method of an element class: (the target element, the Value, the method index).
using MethodEntry = void (*)(void* target, Value* value, uint16_t index);

struct Link {
    MethodEntry entry = nullptr;
    uint16_t index = 0;
    void* target = nullptr;
};

// Links live as long as the process; the pool that holds them is never emptied while it runs.
Link* NewLink(void* target, MethodEntry entry, uint16_t index);

// For a program that builds one network after another in one process (the fuzzer): empties the pool.
// Hazard: only once no element that holds a link is left.
void ReleaseAllLinks();
