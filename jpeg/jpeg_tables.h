#pragma once
// Huffman and quantization tables, and the zigzag orders of the coefficients.

#include <array>
#include <cstdint>

#include "jpeg/huffman_lookahead.h"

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

class JpegHuffmanTable {
 public:
  // Loads one table from a DHT segment; returns the bytes consumed (16 + symbol count).
  int32_t read(JpegInputFileStream& stream);
  // Decodes one symbol from the stream, which is in bit mode.
  uint8_t decode(JpegInputFileStream& stream) const;
  bool isDefined() const { return defined; }

  // Per code length L = 1..16 at entry L - 1; -1 and 257 where a length has no codes.
  int32_t maxCode[16] = {};
  int32_t minCode[16] = {};
  uint8_t valueIndex[16] = {};
  uint8_t values[256] = {};
  bool defined = false;
  // Shortest code length that has codes; 0 while the table has no codes at all.
  int32_t minLength = 0;
  // The short codes by their first bits, for the decoder's fast paths.
  HuffmanLookahead lookahead;

 private:
  void buildDecodingFields(const uint8_t counts[16]);
};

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
