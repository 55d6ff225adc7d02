/*
 * Keeps Hooks in a deque because growth at the back leaves earlier elements, and the pointers
 * handed out, in place.
 */
#include "runtime/Hook.h"

#include <deque>

namespace {

std::deque<Hook>& Hooks() {
    static std::deque<Hook> hooks;
    return hooks;
}

} // namespace

Hook* MakeHook(void* owner, HookCallback callback) {
    Hooks().push_back(Hook{callback, owner});
    return &Hooks().back();
}

void ReleaseAllHooks() {
    std::deque<Hook>().swap(Hooks());
}
