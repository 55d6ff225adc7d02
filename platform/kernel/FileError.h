// The platform's error for a failed file call on a host path, from the host's errno.
#pragma once

#include "platform/WinBase.h"

#include <string>

// A missing name is a missing file where its folder exists and a missing path where the folder does not,
// as the platform tells the two apart.
DWORD FileErrorOf(int error, const std::string& path);
