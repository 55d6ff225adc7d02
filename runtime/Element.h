// The common root of element classes. Elements are plain records: every field starts zeroed (set by its
// default member initialiser), and the scheme sets only what differs. The Scheme owns every element and
// destroys it through this root.
#pragma once

struct Element {
    Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    virtual ~Element() = default;
};
