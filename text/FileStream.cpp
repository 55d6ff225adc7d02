/*
 * Reads and writes through one runtime file handle, which the constructor opens and the destructor
 * closes. Read and Write first call Turn, which compares the new direction with the one kept in
 * last; Seek resets that.
 */
#include "text/FileStream.h"

#include "platform/crt/WideRuntime.h"
#include "text/Paths.h"

#include <sys/types.h>

FileStream::FileStream(const WString& path, const WString& mode) {
    file = _wfopen(path.CStr(), mode.CStr());
    if (file != nullptr)
        size = static_cast<int32_t>(FileSize(path));
}

FileStream::~FileStream() {
    if (file != nullptr)
        std::fclose(file);
}

void FileStream::Turn(Direction next) {
    // Moving by 0 keeps the position yet counts as the positioning call.
    if (last != Direction::None && last != next)
        fseeko(file, 0, SEEK_CUR);
    last = next;
}

int32_t FileStream::Read(void* buffer, int32_t count) {
    if (file == nullptr || count <= 0)
        return 0;
    Turn(Direction::Reading);
    return static_cast<int32_t>(std::fread(buffer, 1, static_cast<size_t>(count), file));
}

int32_t FileStream::Write(const void* buffer, int32_t count) {
    if (file == nullptr || count <= 0)
        return 0;
    Turn(Direction::Writing);
    return static_cast<int32_t>(std::fwrite(buffer, 1, static_cast<size_t>(count), file));
}

int32_t FileStream::GetPos() {
    if (file == nullptr)
        return 0;
    off_t position = ftello(file);
    if (position < 0)
        return 0;
    // Positions past 2147483647 come out negative: 2147483648 gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(position)));
}

int32_t FileStream::Seek(int32_t position) {
    if (file == nullptr)
        return 0;
    // The seek below is itself a positioning call, so the next Read or Write needs no other.
    last = Direction::None;
    return fseeko(file, static_cast<off_t>(position), SEEK_SET);
}
