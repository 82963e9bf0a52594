#pragma once
// Pictures as 8-bit samples, and the PPM/PGM files that cjpeg reads and djpeg writes.

#include <cstdint>
#include <string>
#include <vector>

struct Picture {
  int width = 0;
  int height = 0;
  int channels = 0;  // 1 grey, 3 red-green-blue
  std::vector<uint8_t> samples;

  uint8_t sample(int x, int y, int channel) const {
    return samples[(static_cast<size_t>(y) * width + x) * channels + channel];
  }
};

// Binary PGM (P5) for one channel, binary PPM (P6) for three.
bool writeNetpbm(const std::string& path, const Picture& picture);
bool readNetpbm(const std::string& path, Picture& picture);
