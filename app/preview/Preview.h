// The preview as a command: FOLDER [--out DIR] [--cwd DIR] [--format text|json] [--strict]. It shows every
// screen a list file makes and what each tap would start, without starting anything or touching the device.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Exit statuses: 0 done; 1 done with warnings under --strict; 2 no list file, or a wrong command line.
int RunPreview(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
