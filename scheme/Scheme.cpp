#include "scheme/Scheme.h"

Scheme::Scheme() = default;

Scheme::~Scheme() {
    for (auto& element : elements)
        element.reset();
}
