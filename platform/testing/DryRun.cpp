/*
 * Keeps process-wide records of planned starts and the last planned volume, which the layer writes
 * and a test reads back.
 */
#include "platform/testing/DryRun.h"

namespace {

bool Active = false;
std::vector<PlatformTesting::PlannedStart> Starts;
std::optional<DWORD> Volume;

} // namespace

bool DryRunActive() {
    return Active;
}

void RecordPlannedStart(PlatformTesting::PlannedStart start) {
    Starts.push_back(std::move(start));
}

void RecordPlannedVolume(DWORD volume) {
    Volume = volume;
}

namespace PlatformTesting {

void SetDryRun(bool on) {
    // Only the step from off to on clears the records, so they stay readable after
    // SetDryRun(false).
    if (on && !Active) {
        Starts.clear();
        Volume.reset();
    }
    Active = on;
}

std::vector<PlannedStart> PlannedStarts() {
    return Starts;
}

void ClearPlannedStarts() {
    Starts.clear();
}

std::optional<DWORD> PlannedVolume() {
    return Volume;
}

} // namespace PlatformTesting
