#include "tests/support/ChildCount.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

Children CountChildren() {
    Children children;
    std::string self = std::to_string(getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read after the last ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        std::string state, parent;
        rest >> state >> parent;
        if (parent == self) {
            ++children.all;
            children.zombies += state == "Z" ? 1 : 0;
        }
    }
    return children;
}

Children WaitForNoChildren() {
    Children children = CountChildren();
    for (int step = 0; step < 2000 && children.all > 0; ++step) {
        usleep(10000);
        children = CountChildren();
    }
    return children;
}
