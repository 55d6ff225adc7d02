// A stream over a file of the platform runtime library, open for the stream's whole life.
#pragma once

#include "text/Stream.h"
#include "text/WString.h"

#include <cstdio>

class FileStream : public Stream {
public:
    // Opens path with the runtime's mode letters ("rb", "wb", "r+b", ...). A file that cannot be opened
    // gives a stream whose operations return 0 and do nothing.
    FileStream(const WString& path, const WString& mode);
    ~FileStream() override;

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    // The size the file system reported right after opening; writes do not change it.
    int32_t GetSize() override { return size; }
    // The low 32 bits of the file position.
    int32_t GetPos() override;
    // The position sign-extended to the runtime's 64 bits; the runtime's result (0 on success).
    int32_t Seek(int32_t position) override;

    bool IsOpen() const { return file != nullptr; }

private:
    enum class Direction { None, Reading, Writing };
    // The runtime requires a positioning call between a write and a following read (and back).
    void Turn(Direction next);

    FILE* file = nullptr;
    int32_t size = 0;
    Direction last = Direction::None;
};
