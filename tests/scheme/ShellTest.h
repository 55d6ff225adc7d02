// The whole shell on the headless screen, as a person meets it: a Resurs.txt in a temporary folder that
// is the executable's folder, the network built and started, the virtual clock past the start tick, taps
// at screen positions, and what the screen shows and which programs start.
#pragma once

#include "platform/testing.h"
#include "platform/windows.h"
#include "scheme/Scheme.h"
#include "tests/support/RecordingScript.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes Resurs.txt beside the executable: the lines joined with CR LF, the last one ended too.
    void WriteList(const std::vector<std::string>& lines) const;
    // A program that records each start of it in the launch log; `relative` is a host path in the folder.
    void AddProgram(const std::string& relative) const;
    // The platform's "\" form of a name in the folder, as a narrow text for the list file.
    std::string PlatformName(const std::string& relative = {}) const;

    // Builds the network and runs it up to just past the start tick.
    void Start();
    // Runs the virtual clock on by the given time; false once the message loop would have ended.
    bool RunFor(DWORD milliseconds);

    // The battery the power-supply tree reports (a charge in percent), or none.
    void SetBattery(std::optional<int> percent) const;

    struct Shown {
        std::u16string text;
        RECT rect;
    };
    // The visible push buttons, in creation order (the program grids first, then the extra buttons and
    // the two close buttons).
    static std::vector<Shown> VisibleButtons();
    // The visible program buttons as "small N: caption" or "large N: caption", by their place on screen.
    static std::vector<std::string> ProgramGrid();
    static std::optional<std::string> GridLabel(const Shown& button);
    // Every other visible button as "name: caption" (the extra buttons, then the close buttons).
    static std::vector<std::string> OtherButtons();
    // Taps the centre of the visible button of that label (as ProgramGrid or OtherButtons name it); fails
    // the test when there is none.
    static void TapProgram(const std::string& label);
    static void TapOther(const std::string& label);
    static void TapRect(const RECT& rect);

    // The launch log once it holds at least `expected` lines (or after a bounded wait), sorted: programs
    // started together run side by side, so the order of their lines is theirs, not the shell's.
    std::vector<std::string> Launches(size_t expected) const;
    // The log line of a start of that program without arguments, as the shell starts every program.
    std::string Started(const std::string& relative) const;
    // The host path of a name in the folder.
    std::string Host(const std::string& relative = {}) const { return folder.Path() + "/" + relative; }

    TempFolder folder;
    std::string launchLog;
    std::unique_ptr<Scheme> scheme;
};

// Section entries "\\P\\eN.exe" for N from first to last, captioned "eN" by the name rule.
std::vector<std::string> Entries(int first, int last);
// The lines of a list file, from its parts in order.
std::vector<std::string> Lines(std::initializer_list<std::vector<std::string>> parts);
// What one grid shows, as ProgramGrid names it: entries eFirst to eLast from its first button on, and the
// indicator (if any) on its last button.
std::vector<std::string> Page(const char* grid, int first, int last, const char* indicator = nullptr);
// Presses the hidden spot in the gap in the middle of both grids.
void TapLayoutSpot();

// The screen positions of the program grids, for taps and pixels.
RECT SmallButtonRect(int number);
RECT LargeButtonRect(int number);
// The visible button outside the grids with that label, as OtherButtons names it, or null.
HWND OtherButton(const std::string& label);
