#pragma once
// Quantization tables, and the zigzag orders of the coefficients.

#include <array>
#include <cstdint>

class JpegInputFileStream;

// Natural (row-major) position of each zigzag index.
inline constexpr std::array<int32_t, 64> zigzagToNatural = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Zigzag index of each natural position: the inverse of zigzagToNatural.
inline constexpr std::array<int32_t, 64> naturalToZigzag = [] {
  std::array<int32_t, 64> inverse{};
  for (int32_t index = 0; index < 64; ++index) inverse[zigzagToNatural[index]] = index;
  return inverse;
}();

// Scale folded into the dequantization multipliers, natural order:
// 1 / (8 a(v) a(u)) with a(0) = 1 and a(k) = sqrt(2) cos(k pi / 16).
extern const std::array<float, 64> prescale;

class JpegQuantTable {
 public:
  JpegQuantTable();

  // Loads 64 values (zigzag order) of the given precision and prepares the multipliers.
  void read(JpegInputFileStream& stream, int32_t precision);

  uint16_t values[64];
  // Quantizer times prescale, natural order, for the inverse DCT.
  float multipliers[64] = {};
  bool defined = false;
};
