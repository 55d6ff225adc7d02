#include "text/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

int32_t MemoryStream::Read(void* buffer, int32_t count) {
    if (pos == size || data == nullptr || count <= 0)
        return 0;
    int32_t n = std::min(count, size - pos);
    std::memcpy(buffer, data.get() + pos, static_cast<size_t>(n));
    pos += n;
    return n;
}

int32_t MemoryStream::Write(const void* buffer, int32_t count) {
    constexpr int32_t limit = std::numeric_limits<int32_t>::max();
    if (count <= 0)
        return 0;
    // A block cannot grow past the 32-bit range that its size is counted in.
    count = std::min(count, limit - pos);
    if (count == 0)
        return 0;
    int32_t newSize = std::max(pos + count, size);
    if (capacity < newSize) {
        // Half again as much as needed, so that a stream written piece by piece copies its data rarely.
        double grown = static_cast<double>(newSize) * 1.5;
        capacity = grown >= static_cast<double>(limit) ? limit : static_cast<int32_t>(grown);
        auto block = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(capacity));
        if (data != nullptr)
            std::memcpy(block.get(), data.get(), static_cast<size_t>(size));
        data = std::move(block);
    }
    size = newSize;
    std::memcpy(data.get() + pos, buffer, static_cast<size_t>(count));
    pos += count;
    return count;
}

int32_t MemoryStream::Seek(int32_t position) {
    pos = std::clamp(position, 0, size);
    return 0;
}
