// The kernel's own file systems (processes, devices, control groups, ...), which hold no programs and
// whose trees never end: /proc/self/root leads back to "/", and much of /sys is links in circles.
#pragma once

#include <sys/stat.h>

// Whether the open folder, of the status given (its device and, when asked for, its mount), lies on one of
// them; a folder listing shows such a folder as empty.
bool OnPseudoFileSystem(int folder, const struct statx& status);
