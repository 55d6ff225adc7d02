/*
 * Moves bytes between a Stream and a std::string; a read that returns zero or less gives an empty
 * string.
 */
#include "tests/support/StreamBytes.h"

std::string ReadBytes(Stream& stream, int32_t count) {
    std::string bytes(static_cast<size_t>(count), '\0');
    int32_t n = stream.Read(bytes.data(), count);
    bytes.resize(static_cast<size_t>(n > 0 ? n : 0));
    return bytes;
}

int32_t WriteBytes(Stream& stream, const std::string& bytes) {
    return stream.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
}
