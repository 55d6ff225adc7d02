// The platform runtime's rules for splitting a command line into arguments.
#pragma once

#include <string>
#include <vector>

// The arguments of a command line, split as the platform's runtime splits one: spaces and tabs separate,
// double quotes group (and may sit inside an argument), 2n backslashes before a quote give n backslashes and
// the quote groups, 2n+1 give n backslashes and a literal quote, other backslashes are literal, and inside
// quotes a doubled quote is one literal quote. The text holds no program name: every piece is an argument.
std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine);
