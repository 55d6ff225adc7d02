// The program list beside the shell, looked at before the network starts: a list that is missing or
// cannot be read gives an empty screen without a word there, so the journal is where a person learns why.
#pragma once

// Writes one line on standard error when the list file cannot be read; nothing when it can.
void ReportUnreadableListFile();
