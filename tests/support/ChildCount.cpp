/*
 * Finds a process's children by scanning /proc for entries whose parent pid matches, and repeats
 * the scan to wait until none is left.
 */
#include "tests/support/ChildCount.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

Children CountChildren(pid_t parent) {
    Children children;
    std::string wanted = std::to_string(parent);
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Entries that are not processes have no such line, and a process can vanish between the
        // listing and the read; both are skipped.
        if (!std::getline(stat, line))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read after the last ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        std::string state, itsParent;
        rest >> state >> itsParent;
        if (itsParent == wanted) {
            ++children.all;
            children.zombies += state == "Z" ? 1 : 0;
        }
    }
    return children;
}

Children WaitForNoChildren(pid_t parent) {
    Children children = CountChildren(parent);
    for (int step = 0; step < 2000 && children.all > 0; ++step) {
        usleep(10000);
        children = CountChildren(parent);
    }
    return children;
}
