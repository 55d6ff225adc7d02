// A fresh folder under the system's temporary folder, removed with everything in it at the end of a test.
#pragma once

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The host path of a name inside the folder.
    std::string Host(const std::string& name = {}) const;
    // The same in the platform's "\" form, as the system names files.
    std::u16string Platform(const std::string& name = {}) const;

    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::string path;
};
