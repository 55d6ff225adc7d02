// The layer's own settings, read from STARTSHELL_* environment variables (the shell itself reads none).
#pragma once

#include <string>

namespace Settings {

// The folder the platform reports as the program's own (GetModuleFileNameW gives its startshell.exe), so
// the shell reads that folder's Resurs.txt. A program the shell starts has its own folder again: the
// setting is not handed on.
inline constexpr const char* DeviceFolderSetting = "DEVICE_FOLDER";

// The value of STARTSHELL_<name>, or the fallback when it is unset or empty.
std::string Get(const char* name, const std::string& fallback = {});

} // namespace Settings
