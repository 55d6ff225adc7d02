// The argument and environment vectors that posix_spawn takes, made from a test's strings: the test's own
// environment with the added "NAME=value" variables in place of its own.
#pragma once

#include <string>
#include <vector>

class SpawnArguments {
public:
    // With removeEmpty, an added "NAME=" with nothing after it removes NAME instead of setting it empty.
    SpawnArguments(const std::vector<std::string>& argv, const std::vector<std::string>& addedEnvironment,
                   bool removeEmpty);
    SpawnArguments(const SpawnArguments&) = delete;
    SpawnArguments& operator=(const SpawnArguments&) = delete;

    char* const* Args() { return args.data(); }
    char* const* Environment() { return envp.data(); }

private:
    std::vector<std::string> argvStrings;
    std::vector<std::string> environment;
    std::vector<char*> args;
    std::vector<char*> envp;
};
