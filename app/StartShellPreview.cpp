// The preview: the shell's network on the headless screen in a dry run, for a person who edits Resurs.txt.
#include "app/preview/Preview.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    // The layer reads its backend on the first platform call: the preview never opens a display.
    setenv("STARTSHELL_BACKEND", "headless", 1);
    return RunPreview(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
