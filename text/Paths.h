// The executable's folder, names resolved beside it, and the few file tests the system needs. Paths are in
// the platform's form: "\"-separated.
#pragma once

#include "text/WString.h"

#include <cstdint>

// The executable's folder, ending with "\".
WString ExeFolderPath();
// The executable's folder followed by name, when such a file or folder exists; otherwise name unchanged.
WString ResolvePath(const WString& name);
bool FileExists(const WString& path);
// The size in bytes (the low 32 bits); 0 for a file that cannot be opened.
uint32_t FileSize(const WString& path);
// The folder of a special-folder id, ending with "\"; just "\" when the platform knows no such folder.
WString SpecialFolderPath(int folderId);
