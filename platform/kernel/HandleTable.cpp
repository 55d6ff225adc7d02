#include "platform/kernel/HandleTable.h"

uintptr_t NextHandleValue() {
    // Multiples of 4 well above the small numbers that stand for system colours and stock objects.
    static uintptr_t next = 0x10000;
    next += 4;
    return next;
}
