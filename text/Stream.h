// A positioned sequence of bytes behind one interface; Values of kind Object refer to one without owning it.
#pragma once

#include <cstdint>

class Stream {
public:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Copies up to count bytes into buffer and advances; returns the bytes read (0 at the end).
    virtual int32_t Read(void* buffer, int32_t count) = 0;
    // Writes count bytes at the position and advances; returns the bytes written.
    virtual int32_t Write(const void* buffer, int32_t count) = 0;
    // The size in bytes.
    virtual int32_t GetSize() = 0;
    // The position in bytes from the start.
    virtual int32_t GetPos() = 0;
    // Moves to an absolute position; a file stream returns the runtime's result, a memory stream 0.
    virtual int32_t Seek(int32_t position) = 0;
    // Writes the whole source, from its start, at this stream's position; leaves the source at its end.
    virtual void CopyFrom(Stream& source);

    // Declared after the operations so that they keep the first six slots. Destroying a stream closes its
    // file or releases its block.
    virtual ~Stream() = default;
};
