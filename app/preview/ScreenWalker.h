// Drives the shell's network on the headless screen as a person would: past the start tick, then the page
// indicator tapped again and again and the layout switched on every screen, while the dry run records what
// each button would start. Every distinct screen is written as a picture; what is kept of it is what the
// report needs (its buttons), not its pixels or a copy of its section.
#pragma once

#include "app/preview/ListFile.h"
#include "app/preview/PassRecorder.h"
#include "platform/testing.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ShownButton {
    std::string name; // "button 3" in the grid, or the extra button's instance name
    int number = -1;  // its place in the grid; -1 for an extra button
    std::u16string caption;
    size_t line = 0; // the list file line of the entry behind a grid button, counted from 1; 0 when unknown
    std::optional<PlatformTesting::PlannedStart> start; // what a tap on it would start
    int captionWidth = 0;                               // in pixels, in the button's own font
    int clientWidth = 0;                                // of the button's client area
};

struct ShownScreen {
    size_t section = 0; // counted from 0
    int page = 1;
    bool large = false;
    bool fileLayout = true; // the layout the file gives, rather than the one the switch makes
    std::string fileName;   // of its snapshot
    std::vector<ShownButton> programs;
    std::vector<ShownButton> extras;
    std::optional<std::u16string> indicator;
    std::vector<size_t> hiddenEntryLines; // lines of entries that have a place on the page but no button
    std::optional<DWORD> volume;          // the word the volume was last set to
};

struct Walk {
    ListFile file;                   // the file's lines as the shell's hidden list holds them
    std::vector<SectionPass> passes; // the first pass over each section the walk reached
    std::vector<PlatformTesting::PlannedStart> autostarts;
    std::vector<ShownScreen> screens;
    int walkTaps = 0;
    bool stoppedByBound = false;
};

struct WalkPlan {
    std::string outFolder; // where the snapshots go (host path)
    int maxTaps = 200;     // page and layout taps, against a walk that never repeats
};

// Builds the shell's network (on the layer's headless screen, in a dry run, with the module file name
// already set by the caller), walks it and tears it down.
Walk WalkScreens(const WalkPlan& plan);
