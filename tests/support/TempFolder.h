// A temporary folder for a test's fixture files, removed with everything in it at the end of the test.
#pragma once

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The host path of the folder, without a trailing "/".
    const std::string& Path() const { return path; }
    // The platform's "\" form of the folder, with a trailing "\".
    std::u16string PlatformPath() const;
    // The host path of a name inside the folder.
    std::string Host(const std::string& name = {}) const;
    // The same in the platform's "\" form, as the system names files.
    std::u16string Platform(const std::string& name = {}) const;
    // Writes a file (creating its folders) and returns its host path.
    std::string Write(const std::string& relative, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    // Writes an executable /bin/sh script whose body is given.
    std::string WriteScript(const std::string& relative, const std::string& body) const;
    std::string MakeFolder(const std::string& relative) const;

private:
    std::string path;
};

std::string ReadFile(const std::string& hostPath);
