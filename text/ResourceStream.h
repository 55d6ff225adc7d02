// A memory stream filled from a program resource of type "#100".
#pragma once

#include "text/MemoryStream.h"
#include "text/WString.h"

#include <memory>

// The resource's bytes, positioned at 0; an empty stream when the program holds no such resource.
std::unique_ptr<MemoryStream> ResourceStream(const WString& name);
