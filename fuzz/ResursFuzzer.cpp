// The fuzzer's entry: every input is one run of the shell on a clean layer.
#include "fuzz/ResursHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunResursInput(data, size);
    return 0;
}
