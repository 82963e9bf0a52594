#pragma once
// Reading the 24-bit BMP files that the test host writes.

#include <cstdint>
#include <string>
#include <vector>

struct BitmapPixels {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bgr;  // top-down rows, 3 bytes per pixel: blue, green, red
};

// False when the file is missing or not an uncompressed 24-bit BMP.
bool ReadBitmapFile(const std::string& path, BitmapPixels& bitmap);
