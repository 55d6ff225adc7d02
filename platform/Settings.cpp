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

int GetInt(const char* name, int fallback) {
    std::string value = Get(name);
    if (value.empty())
        return fallback;
    char* end = nullptr;
    long n = std::strtol(value.c_str(), &end, 10);
    if (end == value.c_str())
        return fallback;
    return static_cast<int>(n);
}

} // namespace Settings
