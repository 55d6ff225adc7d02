/*
 * Scans the line once, with one outer pass per argument and an inner loop that ends at a space or
 * tab outside quotes. An unclosed quote simply runs to the end of the line.
 */
#include "platform/kernel/CommandLine.h"

std::vector<std::u16string> SplitCommandLine(std::u16string_view line) {
    std::vector<std::u16string> arguments;
    size_t i = 0;
    const size_t n = line.size();
    while (true) {
        while (i < n && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        if (i >= n)
            return arguments;
        std::u16string argument;
        bool quoted = false;
        while (i < n && (quoted || (line[i] != u' ' && line[i] != u'\t'))) {
            if (line[i] == u'\\') {
                size_t backslashes = 0;
                while (i < n && line[i] == u'\\') {
                    ++backslashes;
                    ++i;
                }
                if (i < n && line[i] == u'"') {
                    // Three backslashes and a quote give one backslash and a literal quote; two
                    // give one backslash, and the next pass treats the quote as grouping.
                    argument.append(backslashes / 2, u'\\');
                    if (backslashes % 2 == 1) {
                        argument.push_back(u'"');
                        ++i;
                    }
                    // An even run leaves the quote to the grouping below.
                } else {
                    argument.append(backslashes, u'\\');
                }
                continue;
            }
            if (line[i] == u'"') {
                // Quoting stays on after the doubled quote, so "a""b" is the single argument a"b.
                if (quoted && i + 1 < n && line[i + 1] == u'"') {
                    argument.push_back(u'"');
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            argument.push_back(line[i]);
            ++i;
        }
        // Empty arguments are kept: a bare pair of quotes yields an empty string.
        arguments.push_back(std::move(argument));
    }
}
