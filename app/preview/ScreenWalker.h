// Drives the shell's network on the headless screen as a person would: past the start tick, then the page
// indicator tapped again and again and the layout switched on every screen, while the dry run records what
// each button would start. Every distinct screen is kept as a picture.
#pragma once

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
    std::u16string entry; // the section's line behind a grid button, as the shell selected it for the tap
    std::optional<PlatformTesting::PlannedStart> start; // what a tap on it would start
};

struct ShownScreen {
    size_t section = 0; // counted from 0
    int page = 1;
    bool large = false;
    bool fileLayout = true; // the layout the file gives, rather than the one the switch makes
    std::string fileName;   // of its snapshot
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, row by row
    std::vector<ShownButton> programs;
    std::vector<ShownButton> extras;
    std::optional<std::u16string> indicator;
    std::vector<std::u16string> sectionEntries; // what the shell holds for the current section
    std::optional<DWORD> volume;                // the word the volume was last set to
};

struct Walk {
    std::vector<PlatformTesting::PlannedStart> autostarts;
    std::vector<ShownScreen> screens;
    int walkTaps = 0;
    bool stoppedByBound = false;
};

struct WalkPlan {
    std::string outFolder;     // where the snapshots go (host path)
    size_t sectionCount = 1;   // the sections the file holds
    bool sectionsWrap = false; // the file has end-of-section lines, so the last page leads on
    int maxTaps = 200;         // page and layout taps, against a walk that never repeats
};

// Builds the shell's network (on the layer's headless screen, in a dry run, with the module file name
// already set by the caller), walks it and tears it down.
Walk WalkScreens(const WalkPlan& plan);
