/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with its
 * contents in the destructor. The writing methods join relative names onto that folder and create
 * missing parent folders, while Host and Platform only build names. Reading goes through ReadFile,
 * which takes a full host path.
 */
#include "tests/support/TempFolder.h"

#include "platform/kernel/HostPath.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "startshell-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload reports file system errors without throwing; an exception leaving a
    // destructor would end the process.
    std::filesystem::remove_all(path, ignored);
}

std::u16string TempFolder::PlatformPath() const {
    return ::PlatformPath(path + "/");
}

std::string TempFolder::Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path file = std::filesystem::path(path) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    return file.string();
}

std::string TempFolder::WriteScript(const std::string& relative, const std::string& body) const {
    std::string file = Write(relative, "#!/bin/sh\n" + body + "\n");
    // Replaces the mode with 0744: only the owner may run the script.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    return file;
}

std::string TempFolder::MakeFolder(const std::string& relative) const {
    std::filesystem::path folder = std::filesystem::path(path) / relative;
    std::filesystem::create_directories(folder);
    return folder.string();
}

std::string ReadFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string TempFolder::Host(const std::string& name) const {
    return name.empty() ? path + "/" : path + "/" + name;
}

std::u16string TempFolder::Platform(const std::string& name) const {
    return ::PlatformPath(Host(name));
}

std::string TempFolder::Read(const std::string& name) const {
    return ReadFile(Host(name));
}
