// A stream over a growable block of memory, owned by the stream and released with it.
#pragma once

#include "text/Stream.h"

#include <memory>

class MemoryStream : public Stream {
public:
    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int32_t GetSize() override { return size; }
    int32_t GetPos() override { return pos; }
    // Clamps to the data: a position past the end stops at the end, a negative one at the start.
    int32_t Seek(int32_t position) override;

    // The bytes allocated for the block (at least the size).
    int32_t Capacity() const { return capacity; }

private:
    // pos <= size <= capacity; data is null exactly while capacity is 0.
    int32_t pos = 0;
    int32_t capacity = 0;
    int32_t size = 0;
    std::unique_ptr<uint8_t[]> data;
};
