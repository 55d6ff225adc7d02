// UTF-8 <-> UTF-16 for names that cross into the host (file names, arguments, environment).
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <string_view>

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
