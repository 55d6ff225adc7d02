/*
 * Builds the null-terminated pointer arrays for posix_spawn over strings the object owns: added
 * variables first, then the process's own entries that none of them names.
 */
#include "tests/support/SpawnArguments.h"

#include <cstring>

extern char** environ;

namespace {

bool Overridden(const char* entry, const std::vector<std::string>& added) {
    std::string name(entry, std::strcspn(entry, "="));
    for (const std::string& variable : added)
        if (variable.compare(0, name.size() + 1, name + "=") == 0)
            return true;
    return false;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

SpawnArguments::SpawnArguments(const std::vector<std::string>& argv,
                               const std::vector<std::string>& addedEnvironment, bool removeEmpty)
    : argvStrings(argv) {
    for (const std::string& variable : addedEnvironment)
        if (!removeEmpty || variable.back() != '=')
            environment.push_back(variable);
    // Compared with addedEnvironment, not the filtered list, so a name that removeEmpty left out
    // above is dropped here too.
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!Overridden(*entry, addedEnvironment))
            environment.emplace_back(*entry);
    // Last, since a string list that still grew could move the characters pointed to.
    args = Pointers(argvStrings);
    envp = Pointers(environment);
}
