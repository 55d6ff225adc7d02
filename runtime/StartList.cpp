#include "runtime/StartList.h"

#include <cstdlib>

StartListRecord StartList;

bool AppendStartHook(Hook* hook) {
    void* grown = std::realloc(StartList.items, sizeof(Hook*) * static_cast<size_t>(StartList.count + 1));
    if (grown == nullptr)
        return false;
    StartList.items = static_cast<Hook**>(grown);
    StartList.items[StartList.count] = hook;
    ++StartList.count;
    return true;
}

void FireStartList() {
    // count is read again on every step, so a Hook appended by a Hook fires in this pass.
    for (int32_t i = 0; i < StartList.count; ++i) {
        Hook* hook = StartList.items[i];
        if (hook != nullptr)
            CallHook(hook, nullptr);
    }
}

void ClearStartList() {
    std::free(StartList.items);
    StartList.items = nullptr;
    StartList.count = 0;
}
