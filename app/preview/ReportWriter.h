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
    std::string listPath;  // host path of the list file
    std::string outFolder; // where the pictures went
    std::string sheetName; // the contact sheet's file name, empty when none was written
    const ListFile* file = nullptr;
    const Walk* walk = nullptr;
    const std::vector<Warning>* warnings = nullptr;
};

void WriteReport(std::ostream& out, const ReportInput& input);
