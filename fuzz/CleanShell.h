// A shell on a clean layer for one run: no windows, timers, start hooks or dry-run records left from an
// earlier run, a fresh temporary folder as the executable's folder and the current folder, and the
// network built and taken past its start tick on the headless screen.
#pragma once

#include "platform/testing.h"
#include "runtime/Delivery.h"
#include "scheme/Scheme.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <string>

class CleanShell {
public:
    CleanShell();
    ~CleanShell();
    CleanShell(const CleanShell&) = delete;
    CleanShell& operator=(const CleanShell&) = delete;

    // Writes the list file beside the executable, byte for byte.
    void WriteList(const std::string& bytes) const;
    // The battery the power-supply tree reports: a charge in percent, or none when negative.
    void SetBattery(int percent) const;
    // Builds the network, switches delivery to the given routine and fires the start list.
    void Build(DispatchRoutine dispatch = FireLink);
    // Builds and runs the virtual clock past the start tick; false once the message loop would have ended.
    bool Start(DispatchRoutine dispatch = FireLink);
    static bool RunPastStartTick();
    // Runs the virtual clock on; false once the message loop would have ended.
    static bool RunFor(DWORD milliseconds);
    // Taps a screen position given in the main window's client coordinates.
    static void TapClient(int x, int y);

    const TempFolder& Folder() const { return folder; }

private:
    TempFolder folder;
    std::string previousFolder;
    std::unique_ptr<Scheme> scheme;
};

// Sets the layer's settings every shell run of this process shares: the headless screen, a fixed ANSI
// code page, and no sound card. Call before the first CleanShell.
void UseHeadlessLayer();
