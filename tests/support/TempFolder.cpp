#include "tests/support/TempFolder.h"

#include "platform/HostPath.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <cstdlib>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "startshell-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr)
        path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!path.empty())
        std::filesystem::remove_all(path, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& content, unsigned mode) const {
    std::filesystem::path file = std::filesystem::path(path) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    std::filesystem::permissions(file, static_cast<std::filesystem::perms>(mode));
    return file.string();
}

std::u16string TempFolder::Platform(const std::string& name) const {
    return PlatformPath(name.empty() ? path : path + "/" + name);
}

std::string TempFolder::Read(const std::string& name) const {
    std::ifstream file(std::filesystem::path(path) / name, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

std::string WriteRecordingScript(const TempFolder& folder, const std::string& name, const std::string& log) {
    std::string script = "#!/bin/sh\n"
                         "{ printf '%s' \"$0\"; for a in \"$@\"; do printf ' [%s]' \"$a\"; done;\n"
                         "  printf ' show=%s\\n' \"${STARTSHELL_SHOW_STATE-none}\"; } >> '" +
                         folder.Host(log) + "'\n";
    return folder.Write(name, script, 0755);
}
