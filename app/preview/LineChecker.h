// What a person should fix in the list file: lines that will not do what they seem to say.
#pragma once

#include "app/preview/ListFile.h"
#include "app/preview/ScreenWalker.h"

#include <string>
#include <vector>

struct Warning {
    size_t line = 0;  // counted from 1
    std::string code; // a short fixed name of the case, for scripts ("folder-missing")
    std::string message;
};

struct CheckPlan {
    std::u16string currentFolder; // the folder the shell is started in, in the platform's form
    std::u16string deviceFolder;  // the shell's own folder, in the platform's form
};

// The warnings for the file, in line order, each once. What the walk saw the shell do answers whether
// programs exist, what folder lines found and what the screen shows; sections the walk never reached
// are not judged.
std::vector<Warning> CheckLines(const ListFile& file, const Walk& walk, const CheckPlan& plan);

// A text as the report shows it, in UTF-8: a long one is cut after 120 characters.
std::string Shortened(const std::u16string& text);

// Where a planned start's program stands: "exists, executable", "not executable", "a link that leads
// round in a loop" or "not found".
std::string ProgramState(const PlatformTesting::PlannedStart& start);
