#include "elements/MaskMatch.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Both texts end at their length or at a character of code 1, which the matching takes as the end marker.
constexpr WCHAR EndMarker = 1;

bool AtEnd(const WString& s, int32_t i) {
    return i >= s.Length() || s.CharAt(i) == EndMarker;
}

// A mask of one leading star and plain characters after it ("*.exe", the mask of every folder search):
// the text matches when it ends with those characters and no end marker comes before them. Returns false
// when the mask is of another form, and leaves `matched` alone then.
bool MatchStarSuffix(const WString& text, const WString& mask, bool& matched) {
    const int32_t maskLength = mask.Length();
    if (maskLength < 2 || mask.CharAt(0) != u'*')
        return false;
    const WCHAR* suffix = mask.CStr() + 1;
    const int32_t suffixLength = maskLength - 1;
    for (int32_t j = 0; j < suffixLength; ++j)
        if (suffix[j] == u'*' || suffix[j] == u'?' || suffix[j] == u'#' || suffix[j] == EndMarker)
            return false;
    const int32_t start = text.Length() - suffixLength;
    matched = start >= 0;
    const WCHAR* chars = text.CStr();
    for (int32_t i = 0; matched && i < start; ++i)
        matched = chars[i] != EndMarker;
    for (int32_t j = 0; matched && j < suffixLength; ++j)
        matched = chars[start + j] == suffix[j];
    return true;
}

} // namespace

// The match of text from i against mask from j depends only on the matches from (i + 1, j + 1),
// (i, j + 1) and (i + 1, j). Filling that table from the ends backwards, one row of the text at a time,
// costs time proportional to the product of the lengths however many stars the mask holds, where trying
// each split of each star in turn could take exponential time.
bool MaskMatch(const WString& text, const WString& mask) {
    if (bool matched = false; MatchStarSuffix(text, mask, matched))
        return matched;
    const int32_t textLength = text.Length();
    const int32_t maskLength = mask.Length();
    // Two rows of the table; a mask of the usual few characters keeps them on the stack.
    constexpr size_t Room = 64;
    const size_t width = static_cast<size_t>(std::max(maskLength, 0)) + 1;
    char local[2 * Room] = {};
    std::unique_ptr<char[]> large;
    char* rows = local;
    if (width > Room) {
        large = std::make_unique<char[]>(2 * width);
        rows = large.get();
    }
    char* next = rows;        // matches from text position i + 1
    char* row = rows + width; // matches from text position i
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
