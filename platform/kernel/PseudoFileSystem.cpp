#include "platform/kernel/PseudoFileSystem.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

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

bool AskKernel(int folder) {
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

// The folder last asked about: a walker lists folder after folder of one file system, and only a mount
// point leads onto another. The mount's number is part of the key because a device number of an ended
// mount can be given to a new one.
struct Known {
    dev_t device = 0;
    uint64_t mount = 0;
    bool valid = false;
    bool pseudo = false;
};

} // namespace

bool OnPseudoFileSystem(int folder, const struct statx& status) {
    // The kernel's own file systems all sit on devices of its own numbering (major 0); a disk's file
    // system is never one of them.
    if (status.stx_dev_major != 0)
        return false;
    static Known known;
    dev_t device = makedev(status.stx_dev_major, status.stx_dev_minor);
    bool hasMount = (status.stx_mask & STATX_MNT_ID) != 0;
    if (hasMount && known.valid && known.device == device && known.mount == status.stx_mnt_id)
        return known.pseudo;
    bool pseudo = AskKernel(folder);
    if (hasMount)
        known = Known{device, status.stx_mnt_id, true, pseudo};
    return pseudo;
}
