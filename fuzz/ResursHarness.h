// One run of the shell on arbitrary bytes: the bytes up to the first zero byte are the list file (the
// loader ends the text there anyway), the bytes after it a stream of actions (taps, layout switches,
// battery ticks, time). A run that breaks a rule of the shell aborts with a message on standard error.
#pragma once

#include <cstddef>
#include <cstdint>

void RunResursInput(const uint8_t* data, size_t size);

// The most deliveries one start tick or one action has taken so far in this process.
uint64_t MostDeliveriesPerStep();
