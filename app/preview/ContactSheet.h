// All the screens of a walk on pictures of a few dozen each, every screen under a label that names it.
#pragma once

#include "app/preview/ScreenWalker.h"

#include <string>
#include <vector>

// Writes the sheets into the folder that holds the screens' snapshots, read back from there:
// "contact-sheet.png", then "contact-sheet-2.png" and on for a long walk. Gives the names written.
std::vector<std::string> WriteContactSheets(const std::string& folder,
                                            const std::vector<ShownScreen>& screens);

// The label a screen carries on the sheet: "section 1, page 2, large".
std::string ScreenLabel(const ShownScreen& screen);
