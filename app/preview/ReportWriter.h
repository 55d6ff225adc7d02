// The plain-text report: one block a section with its settings, its entries and what each starts, the
// autostart programs, the warnings and where the pictures are.
#pragma once

#include "app/preview/LineChecker.h"
#include "app/preview/ListFile.h"
#include "app/preview/ScreenWalker.h"

#include <ostream>
#include <string>
#include <vector>

struct ReportInput {
    std::string listPath;                // host path of the list file
    std::string outFolder;               // where the pictures went
    std::vector<std::string> sheetNames; // the contact sheets' file names
    std::string currentFolder;           // host path of the folder the shell is taken to start in
    std::u16string clickSound;           // the click sound's name as the shell gives it
    std::string clickSoundFile;          // the host file it resolves to, empty when there is none
    const ListFile* file = nullptr;
    const Walk* walk = nullptr;
    const std::vector<Warning>* warnings = nullptr;
};

void WriteReport(std::ostream& out, const ReportInput& input);
