// UTF-8 <-> UTF-16 for names that cross into the host (file names, arguments, environment).
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <string_view>

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
// The same into a buffer of at least text.size() units (UTF-16 never takes more units than UTF-8 takes
// bytes); returns the units written, without a terminator. Bytes that are no character become U+FFFD, as
// the platform's conversion gives them, and set invalid where it is given.
size_t FromUtf8(std::string_view text, char16_t* out, bool* invalid = nullptr);
