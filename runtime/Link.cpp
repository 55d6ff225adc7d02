#include "runtime/Link.h"

#include <deque>

namespace {

// A deque never moves its elements, so every Link handed out stays where it is.
std::deque<Link>& Links() {
    static std::deque<Link> links;
    return links;
}

} // namespace

Link* NewLink(void* target, MethodEntry entry, uint16_t index) {
    Links().push_back(Link{entry, index, target});
    return &Links().back();
}

void ReleaseAllLinks() {
    std::deque<Link>().swap(Links());
}
