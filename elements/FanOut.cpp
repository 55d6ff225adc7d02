#include "elements/FanOut.h"

void FanOut::AllocateOutputs(int32_t n) {
    Outputs.assign(n > 0 ? static_cast<size_t>(n) : 0u, nullptr);
    OutputCount = static_cast<uint8_t>(n & 0xFF);
}

void FanOut::Forward(void* self, Value* value, uint16_t) {
    auto* e = static_cast<FanOut*>(self);
    // One working Value per invocation: an output may consume or overwrite its copy, or lead back into
    // this FanOut, without changing what the later outputs receive.
    Value working;
    for (size_t i = 0; i < e->OutputCount && i < e->Outputs.size(); ++i) {
        Assign(working, *value);
        Send(e->Outputs[i], &working);
    }
}
