// What a person should fix in the list file: lines that will not do what they seem to say.
#pragma once

#include "app/preview/ListFile.h"
#include "app/preview/ScreenWalker.h"

#include <string>
#include <vector>

struct Warning {
    size_t line = 0; // counted from 1
    std::string message;
};

// The longest line the shell reads whole.
constexpr size_t LongestLine = 4095;

// The warnings for the file, in line order, each once. What the walk saw the shell do answers whether
// programs exist and whether folder lines found anything; sections the walk never reached are not judged.
std::vector<Warning> CheckLines(const ListFile& file, const Walk& walk);

// A text as the report shows it, in UTF-8: a long one is cut after 120 characters.
std::string Shortened(const std::u16string& text);

// Where a planned start's program stands: "exists, executable", "not executable" or "not found".
std::string ProgramState(const PlatformTesting::PlannedStart& start);
