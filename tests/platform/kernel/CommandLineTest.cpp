/*
 * Checks how SplitCommandLine cuts a UTF-16 command line into arguments. Each table row pairs a
 * line with the arguments expected from it, and Joined flattens the result into one UTF-8 string,
 * so a single comparison covers count, order and content.
 */
#include "platform/kernel/CommandLine.h"
#include "platform/crt/Utf8.h"

#include <gtest/gtest.h>

namespace {

// Brackets each argument so that an empty one still shows, while an empty list gives an empty
// string.
std::string Joined(const std::vector<std::u16string>& arguments) {
    std::string text;
    for (const auto& argument : arguments) {
        text += '<';
        text += ToUtf8(argument);
        text += '>';
    }
    return text;
}

} // namespace

TEST(CommandLine, SplitsAsThePlatformRuntimeDoes) {
    struct Case {
        const char16_t* line;
        const char* expected;
    };
    // Blank input yields no argument, but a bare pair of quotes yields an empty one. Quotes inside
    // a word join its pieces instead of splitting them.
    const Case cases[] = {
        {u"", ""},
        {u"   \t ", ""},
        {u"a b\tc", "<a><b><c>"},
        {u"  lead  trail  ", "<lead><trail>"},
        {u"\"two words\" x", "<two words><x>"},
        {u"pre\"in side\"post", "<prein sidepost>"},
        {u"\"\"", "<>"},
        {u"a \"\" b", "<a><><b>"},
        {u"\\\"quote", "<\"quote>"},                   // \"  -> literal quote
        {u"\\\\\"grouped here\"", "<\\grouped here>"}, // \\" -> one backslash, quote groups
        {u"\\\\\\\"x", "<\\\"x>"},                     // \\\" -> one backslash and a literal quote
        {u"c:\\dir\\file.txt", "<c:\\dir\\file.txt>"}, // backslashes not before a quote stay
        {u"\"ends\\\\\" next", "<ends\\><next>"},
        {u"\"say \"\"hi\"\" now\"", "<say \"hi\" now>"}, // a doubled quote inside quotes is literal
        {u"\"unterminated tail", "<unterminated tail>"},
        {u"\u0416\u0436 \"\u044f \u044f\"", "<\u0416\u0436><\u044f \u044f>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Joined(SplitCommandLine(c.line)), c.expected) << ToUtf8(c.line);
}
