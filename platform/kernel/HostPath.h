// The boundary between the platform's file names ("\opt\start\Resurs.txt", letter case ignored) and the
// host's ("/opt/start/Resurs.txt", letter case significant). Every file call of the layer goes through here.
#pragma once

#include "platform/WinTypes.h"

#include <string>

// The host path for an existing file or folder: "\" (and "/") separate, repeated separators count as one,
// and where the path does not exist as written each part is looked up without regard to letter case.
// What cannot be found in any case stays as written, so that opening fails and creating makes that name.
std::string HostPath(LPCWSTR platformPath);

// The host path as written, without looking anything up: for a caller that opens the path at once and
// asks HostPath only when that fails, which spares a lookup of every path that exists as written.
std::string HostPathAsWritten(LPCWSTR platformPath);

// The platform's form of a host path: "/" becomes "\".
std::u16string PlatformPath(const std::string& hostPath);
