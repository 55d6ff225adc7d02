// All the screens of a walk on one picture, each under a label that names it.
#pragma once

#include "app/preview/ScreenWalker.h"

#include <string>
#include <vector>

// Writes the sheet as a PNG; false when there is nothing to show or the file cannot be written.
bool WriteContactSheet(const std::string& pngPath, const std::vector<ShownScreen>& screens);

// The label a screen carries on the sheet: "section 1, page 2, large".
std::string ScreenLabel(const ShownScreen& screen);
