/*
 * Builds chains of steps in which each calls the next through its virtual Run, as a last act or
 * nested. A chain is run by calling its first step: with three steps, Run(0) gives 3.
 */
#include "bench/VirtualFloor.h"

namespace {

struct AddOne : Step {
    Step* next = nullptr;
    int Run(int n) override { return next != nullptr ? next->Run(n + 1) : n + 1; }
};

struct NestedAddOne : Step {
    Step* next = nullptr;
    int Run(int n) override {
        if (next == nullptr)
            return n + 1;
        int result = next->Run(n + 1);
        // Needing the result here keeps the call above from becoming a jump.
        return result > n ? result : n;
    }
};

template <class Kind>
std::vector<std::unique_ptr<Step>> MakeSteps(int length) {
    std::vector<std::unique_ptr<Step>> steps;
    Kind* previous = nullptr;
    for (int i = 0; i < length; ++i) {
        auto step = std::make_unique<Kind>();
        if (previous != nullptr)
            previous->next = step.get();
        // Taken before the move empties step; the object itself stays put, so these plain links
        // hold while the vector lives.
        previous = step.get();
        steps.push_back(std::move(step));
    }
    return steps;
}

struct NumberGetter : Getter {
    int number = 1;
    int Get() override { return number; }
};

} // namespace

std::vector<std::unique_ptr<Step>> MakeStepChain(int length) {
    return MakeSteps<AddOne>(length);
}

std::vector<std::unique_ptr<Step>> MakeNestedSteps(int length) {
    return MakeSteps<NestedAddOne>(length);
}

std::unique_ptr<Getter> MakeNumberGetter() {
    return std::make_unique<NumberGetter>();
}
