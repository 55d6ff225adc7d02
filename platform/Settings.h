// The layer's own settings, read from STARTSHELL_* environment variables (the shell itself reads none).
#pragma once

#include <string>

namespace Settings {

// The value of STARTSHELL_<name>, or the fallback when it is unset or empty.
std::string Get(const char* name, const std::string& fallback = {});

} // namespace Settings
