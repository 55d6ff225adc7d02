// A temporary folder for a test, removed with everything in it at the end, and the small programs tests
// start: shell scripts that record how they were started.
#pragma once

#include <string>

struct TempFolder {
    std::string path; // the host path, without a trailing "/"

    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes a file (creating the folders on the way) and returns its host path.
    std::string Write(const std::string& name, const std::string& content, unsigned mode = 0644) const;
    // The platform's "\" form of a name inside the folder.
    std::u16string Platform(const std::string& name = "") const;
    std::string Host(const std::string& name) const { return path + "/" + name; }
    std::string Read(const std::string& name) const;
};

// An executable script that appends one line to `log` each time it runs: its $0, then each argument in
// brackets (so that argument boundaries show), then " show=" and the STARTSHELL_SHOW_STATE it received.
std::string WriteRecordingScript(const TempFolder& folder, const std::string& name, const std::string& log);
