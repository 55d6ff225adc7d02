// A callback and its owner: how the window layer and the start-up call back into elements.
#pragma once

using HookCallback = void (*)(void* owner, void* argument);

struct Hook {
    HookCallback callback = nullptr;
    void* owner = nullptr;
};

// Hooks live as long as the process; the pool that holds them is never emptied while it runs.
Hook* MakeHook(void* owner, HookCallback callback);
// For a program that builds one network after another in one process (the fuzzer): releases every hook.
// Hazard: only once no widget, element or start list that holds one is left.
void ReleaseAllHooks();

// Calls the hook if it is set.
inline void CallHook(Hook* hook, void* argument) {
    if (hook != nullptr && hook->callback != nullptr)
        hook->callback(hook->owner, argument);
}
