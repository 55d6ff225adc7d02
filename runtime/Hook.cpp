#include "runtime/Hook.h"

#include <deque>

Hook* MakeHook(void* owner, HookCallback callback) {
    static std::deque<Hook> hooks;
    hooks.push_back(Hook{callback, owner});
    return &hooks.back();
}
