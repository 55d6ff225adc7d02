// The floor of the delivery figures: the same steps as plain virtual calls. The classes live in their own
// file, built without devirtualisation, so every call stays an indirect call through the object's table,
// as a delivery's call through its link is; otherwise the compiler guesses the one class there is and
// inlines the calls away.
#pragma once

#include <memory>
#include <vector>

struct Step {
    virtual ~Step() = default;
    virtual int Run(int n) = 0;
};

struct Getter {
    virtual ~Getter() = default;
    virtual int Get() = 0;
};

// `length` steps that each add one and call the next as their last act (a jump, as a continuation is).
std::vector<std::unique_ptr<Step>> MakeStepChain(int length);
// `length` steps that each add one, call the next and use its result after it returns (as a nested send
// returns to its sender).
std::vector<std::unique_ptr<Step>> MakeNestedSteps(int length);
// A getter that returns 1.
std::unique_ptr<Getter> MakeNumberGetter();
