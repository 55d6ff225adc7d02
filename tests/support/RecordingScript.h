// The programs tests start: shell scripts that record how they were started.
#pragma once

#include "tests/support/TempFolder.h"

// Writes an executable script at `relative` in the folder that appends one line to the file `log` (host
// path) each time it runs: its $0, then each argument in brackets (so that argument boundaries show), then
// " show=" and the STARTSHELL_SHOW_STATE it received ("none" without one). Returns the script's host path.
std::string WriteRecordingScript(const TempFolder& folder, const std::string& relative,
                                 const std::string& log);
