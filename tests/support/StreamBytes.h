// Reading and writing a Stream through std::string, for readable assertions on its bytes.
#pragma once

#include "text/Stream.h"

#include <string>

// Up to count bytes read from the stream's position.
std::string ReadBytes(Stream& stream, int32_t count = 1 << 16);
int32_t WriteBytes(Stream& stream, const std::string& bytes);
