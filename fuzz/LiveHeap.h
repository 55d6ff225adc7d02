// The bytes in use on the heap now, for the checks that nothing grows with use.
#pragma once

#include <cstddef>

size_t LiveHeapBytes();
