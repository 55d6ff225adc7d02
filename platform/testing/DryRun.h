// The layer's side of the dry run (see platform/testing.h): whether it is on, and what it records.
#pragma once

#include "platform/testing.h"

bool DryRunActive();
void RecordPlannedStart(PlatformTesting::PlannedStart start);
void RecordPlannedVolume(DWORD volume);
