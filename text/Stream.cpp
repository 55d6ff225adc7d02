#include "text/Stream.h"

// One buffer of this size carries the data, however large the source.
static constexpr int32_t CopyChunk = 4096;

void Stream::CopyFrom(Stream& source) {
    uint8_t buffer[CopyChunk];
    source.Seek(0);
    while (source.GetPos() < source.GetSize()) {
        int32_t n = source.Read(buffer, CopyChunk);
        if (n <= 0)
            return;
        Write(buffer, n);
    }
}
