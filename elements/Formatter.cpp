#include "elements/Formatter.h"

#include <algorithm>
#include <string>

namespace {

bool IsDigit(WCHAR c) {
    return c >= u'0' && c <= u'9';
}

// The text still to be scanned: the rest of the template, with the arguments that are to be scanned again
// in front of it. Each piece is read once and the result only ever grows at its end, so a Format costs time
// in proportion to the template and what is inserted, however many placeholders it holds.
class Pending {
public:
    explicit Pending(const WString& text) { Push(text); }

    void Push(const WString& text) {
        if (text.IsEmpty())
            return;
        left += text.Length();
        pieces.push_back({text, 0});
    }
    int64_t Left() const { return left; }
    // The next character (ahead 0) or the one after it (ahead 1); 0 beyond the end.
    WCHAR Peek(size_t ahead = 0) const {
        if (pieces.empty())
            return 0;
        const Piece& top = pieces.back();
        if (ahead == 0 || top.at + 1 < top.text.Length())
            return top.text.CharAt(top.at + static_cast<int32_t>(ahead));
        return pieces.size() > 1 ? pieces[pieces.size() - 2].text.CharAt(pieces[pieces.size() - 2].at) : 0;
    }
    WCHAR Take() {
        Piece& top = pieces.back();
        WCHAR c = top.text.CharAt(top.at++);
        --left;
        if (top.at == top.text.Length())
            pieces.pop_back();
        return c;
    }
    void MoveRestTo(std::u16string& out) {
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
            out.append(piece->text.CStr() + piece->at, static_cast<size_t>(piece->text.Length() - piece->at));
        pieces.clear();
        left = 0;
    }

private:
    struct Piece {
        WString text;
        int32_t at; // 0-based: the next character to read
    };
    std::vector<Piece> pieces; // the last is read first
    int64_t left = 0;
};

// Reads the digits of a placeholder into placeholder (which holds its "%") and returns their number. A
// number beyond argCount stops growing there, so a long run of digits cannot overflow.
int32_t ReadPlaceholderNumber(Pending& rest, std::u16string& placeholder, int32_t argCount) {
    int64_t n = 0;
    while (rest.Left() > 0 && IsDigit(rest.Peek())) {
        WCHAR digit = rest.Take();
        placeholder += digit;
        if (n <= argCount)
            n = n * 10 + (digit - u'0');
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
    std::u16string result;
    Pending rest(e->Template);
    // ArgCount and ArgLinks are both public; only arguments with a slot can be read.
    int32_t argCount = std::min<int32_t>(e->ArgCount, static_cast<int32_t>(e->ArgLinks.size()));
    int32_t substitutions = 0;
    // The last character is never the start of a placeholder.
    while (e->ArgCount > 0 && rest.Left() > 1) {
        WCHAR c = rest.Take();
        if (c != u'%') {
            result += c;
            continue;
        }
        if (rest.Peek() == u'%') {
            rest.Take(); // "%%" is a literal "%"
            result += u'%';
            continue;
        }
        std::u16string placeholder(1, u'%');
        int32_t n = ReadPlaceholderNumber(rest, placeholder, argCount);
        if (n <= 0 || n > argCount) {
            result += placeholder; // not a placeholder of ours: left as it stands
            continue;
        }
        if (e->SkipInserted != 1 && substitutions == MaxSubstitutions) {
            result += placeholder;
            break;
        }
        ++substitutions;
        WString arg = ReadStr(value, e->ArgLinks[static_cast<size_t>(n - 1)], WString());
        if (e->SkipInserted == 1)
            result.append(arg.CStr(), static_cast<size_t>(arg.Length()));
        else
            rest.Push(arg);
    }
    rest.MoveRestTo(result);
    ChainText(value, e->OnResult, WString(result.data(), static_cast<int32_t>(result.size())));
}

void Formatter::SetTemplate(void* self, Value* value, uint16_t) {
    static_cast<Formatter*>(self)->Template = ToStr(*value);
}
