#include "fuzz/LiveHeap.h"

#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STARTSHELL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define STARTSHELL_ASAN 1
#endif
#ifdef STARTSHELL_ASAN
// The sanitizer runtime's count of live heap bytes (not every compiler ships the header declaring it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// The sanitizer keeps freed blocks aside for a while, so its own count of live bytes stands in for the
// allocator's there.
size_t LiveHeapBytes() {
#ifdef STARTSHELL_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}
