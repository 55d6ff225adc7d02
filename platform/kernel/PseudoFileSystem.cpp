#include "platform/kernel/PseudoFileSystem.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// devtmpfs gives the same magic as tmpfs: its mount's type in the mount table tells them apart. The
// table is read again only when a mount is met that was not in it before.
bool IsDeviceMount(uint64_t mount) {
    static std::map<uint64_t, bool> devices;
    auto known = devices.find(mount);
    if (known != devices.end())
        return known->second;
    std::ifstream table("/proc/self/mountinfo");
    std::string line;
    while (std::getline(table, line)) {
        // "id parent major:minor root point options [tags] - type source options"
        std::istringstream fields(line);
        uint64_t id = 0;
        fields >> id;
        size_t dash = line.find(" - ");
        if (dash == std::string::npos)
            continue;
        std::istringstream rest(line.substr(dash + 3));
        std::string type;
        rest >> type;
        devices[id] = type == "devtmpfs";
    }
    return devices.emplace(mount, false).first->second;
}

} // namespace

bool OnPseudoFileSystem(int folder) {
    struct statfs system;
    if (fstatfs(folder, &system) != 0)
        return false;
    switch (static_cast<unsigned long>(system.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case SELINUX_MAGIC:
    case SMACK_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
    case BINFMTFS_MAGIC:
    case NSFS_MAGIC:
        return true;
    case TMPFS_MAGIC:
    case RAMFS_MAGIC: {
        struct statx status;
        return statx(folder, "", AT_EMPTY_PATH, STATX_MNT_ID, &status) == 0 &&
               (status.stx_mask & STATX_MNT_ID) != 0 && IsDeviceMount(status.stx_mnt_id);
    }
    default:
        return false;
    }
}
