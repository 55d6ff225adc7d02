/*
 * Looks the variable up in the process environment at each call and returns a copy, caching
 * nothing.
 */
#include "platform/Settings.h"

#include <cstdlib>

namespace Settings {

std::string Get(const char* name, const std::string& fallback) {
    std::string key = std::string("STARTSHELL_") + name;
    const char* value = std::getenv(key.c_str());
    if (value == nullptr || *value == '\0')
        return fallback;
    return value;
}

} // namespace Settings
