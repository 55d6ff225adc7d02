/*
 * Copies a program resource into a new memory stream that the caller owns.
 */
#include "text/ResourceStream.h"

#include "platform/WinBase.h"
#include "text/Globals.h"

#include <limits>

std::unique_ptr<MemoryStream> ResourceStream(const WString& name) {
    auto stream = std::make_unique<MemoryStream>();
    HRSRC resource = FindResourceW(InstanceHandle, name.CStr(), u"#100");
    if (resource != nullptr) {
        const void* bytes = LockResource(LoadResource(InstanceHandle, resource));
        DWORD size = SizeofResource(InstanceHandle, resource);
        // Write takes a signed count, and a larger size would turn negative in the cast.
        if (bytes != nullptr && size > 0 && size <= static_cast<DWORD>(std::numeric_limits<int32_t>::max()))
            stream->Write(bytes, static_cast<int32_t>(size));
    }
    // Write leaves the position at the end of the data.
    stream->Seek(0);
    return stream;
}
