#pragma once
// Writing 32-bit top-down pixels (blue, green, red, unused) as a 24-bit BMP file.

#include <cstdint>
#include <string>

bool WriteBitmapFile(const std::string& path, const uint8_t* pixels, int32_t width, int32_t height);
