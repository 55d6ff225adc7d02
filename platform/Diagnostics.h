// What went wrong, for the journal: one line each on standard error, "startshell: <what>". Nothing of it
// reaches the screen. STARTSHELL_LOG=debug adds a line for things that went right (a start, a tap's
// target, the file read), so that a person setting up a device can follow the shell.
#pragma once

#include <string>

namespace Diagnostics {

// A failure: always written.
void Failure(const std::string& what);
// A failure written the first time its key comes, so that one broken device service does not fill the
// journal; later ones with the same key are dropped.
void FailureOnce(const std::string& key, const std::string& what);
// True with STARTSHELL_LOG=debug.
bool DebugOn();
// Written only with STARTSHELL_LOG=debug.
void Debug(const std::string& what);

} // namespace Diagnostics
