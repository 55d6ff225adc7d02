#include "runtime/Link.h"

#include <deque>

Link* NewLink(void* target, MethodEntry entry, uint16_t index) {
    // A deque never moves its elements, so every Link handed out stays where it is.
    static std::deque<Link> links;
    links.push_back(Link{entry, index, target});
    return &links.back();
}
