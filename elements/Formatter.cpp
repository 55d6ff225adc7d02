#include "elements/Formatter.h"

#include <algorithm>

namespace {

bool IsDigit(WCHAR c) {
    return c >= u'0' && c <= u'9';
}

// Reads the number of a placeholder starting at the 1-based pos and leaves pos after its digits. A number
// beyond argCount stops growing there, so a long run of digits cannot overflow.
int32_t ReadPlaceholderNumber(const WString& s, int32_t& pos, int32_t argCount) {
    int64_t n = 0;
    while (pos <= s.Length() && IsDigit(s.CharAt(pos - 1))) {
        if (n <= argCount)
            n = n * 10 + (s.CharAt(pos - 1) - u'0');
        ++pos;
    }
    return static_cast<int32_t>(std::min<int64_t>(n, int64_t{argCount} + 1));
}

} // namespace

void Formatter::AllocateArgs(int32_t n) {
    ArgCount = n > 0 ? n : 0;
    ArgLinks.assign(static_cast<size_t>(ArgCount), nullptr);
}

void Formatter::Format(void* self, Value* value, uint16_t) {
    auto* e = static_cast<Formatter*>(self);
    WString s = e->Template;
    // ArgCount and ArgLinks are both public; only arguments with a slot can be read.
    int32_t argCount = std::min<int32_t>(e->ArgCount, static_cast<int32_t>(e->ArgLinks.size()));
    int32_t substitutions = 0;
    int32_t pos = 1;
    // The last character is never the start of a placeholder.
    while (e->ArgCount > 0 && pos < s.Length()) {
        if (s.CharAt(pos - 1) != u'%') {
            ++pos;
            continue;
        }
        int32_t start = pos++;
        if (s.CharAt(pos - 1) == u'%') {
            s.Delete(start, 1); // "%%" is a literal "%"
            continue;
        }
        int32_t n = ReadPlaceholderNumber(s, pos, argCount);
        if (n <= 0 || n > argCount)
            continue; // not a placeholder of ours: left as it stands
        if (e->SkipInserted != 1 && substitutions == MaxSubstitutions)
            break;
        ++substitutions;
        s.Delete(start, pos - start);
        WString arg = ReadStr(value, e->ArgLinks[static_cast<size_t>(n - 1)], WString());
        s.Insert(start - 1, arg);
        pos = e->SkipInserted == 1 ? start + arg.Length() : start;
    }
    ChainText(value, e->OnResult, s);
}

void Formatter::SetTemplate(void* self, Value* value, uint16_t) {
    static_cast<Formatter*>(self)->Template = ToStr(*value);
}
