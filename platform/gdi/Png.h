// Pictures written as PNG files.
#pragma once

#include <cstdint>
#include <string>

// Writes width x height pixels of 0x00RRGGBB as an RGB PNG file; false when the file cannot be written.
bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height);
