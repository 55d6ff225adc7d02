// Data the program file carries as resources of type "#100".
#pragma once

#include "text/WString.h"

// The resource's data, used in place; null when the program file holds no resource of that name.
const void* LoadProgramResource(const WString& name);
