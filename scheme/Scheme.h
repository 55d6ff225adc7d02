// The launcher's element network: every instance, its properties and its links.
#pragma once

#include "runtime/Element.h"
#include "runtime/Lifecycle.h"

#include <memory>
#include <vector>

class Scheme : public SchemeBase {
public:
    Scheme();
    ~Scheme() override;
    void* MainFormElement() override { return nullptr; }

private:
    // Every element but the main form, in the order of construction, which is the order of destruction.
    std::vector<std::unique_ptr<Element>> elements;
};
