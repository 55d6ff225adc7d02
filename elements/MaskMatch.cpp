#include "elements/MaskMatch.h"

#include <utility>
#include <vector>

namespace {

// Both texts end at their length or at a character of code 1, which the matching takes as the end marker.
constexpr WCHAR EndMarker = 1;

bool AtEnd(const WString& s, int32_t i) {
    return i >= s.Length() || s.CharAt(i) == EndMarker;
}

} // namespace

// The match of text from i against mask from j depends only on the matches from (i + 1, j + 1),
// (i, j + 1) and (i + 1, j). Filling that table from the ends backwards, one row of the text at a time,
// costs time proportional to the product of the lengths however many stars the mask holds, where trying
// each split of each star in turn could take exponential time.
bool MaskMatch(const WString& text, const WString& mask) {
    const int32_t textLength = text.Length();
    const int32_t maskLength = mask.Length();
    std::vector<char> next(static_cast<size_t>(maskLength) + 1); // matches from text position i + 1
    std::vector<char> row(static_cast<size_t>(maskLength) + 1);  // matches from text position i
    for (int32_t i = textLength; i >= 0; --i) {
        for (int32_t j = maskLength; j >= 0; --j) {
            bool match;
            if (AtEnd(text, i) || AtEnd(mask, j)) {
                match = i == textLength && j == maskLength;
            } else {
                WCHAR t = text.CharAt(i);
                WCHAR m = mask.CharAt(j);
                if (m == u'#')
                    match = t >= u'0' && t <= u'9' && next[j + 1];
                else if (m == u'*')
                    match = AtEnd(mask, j + 1) || row[j + 1] || next[j];
                else if (m == u'?')
                    match = next[j + 1];
                else
                    match = t == m && next[j + 1];
            }
            row[static_cast<size_t>(j)] = match;
        }
        std::swap(next, row);
    }
    return next[0] != 0;
}
