#pragma once
// Value arithmetic shared by the sequential and progressive scan decoders.

#include <cstdint>

class JpegHuffmanTable;
class JpegInputFileStream;

// The zigzag index of a block's last coefficient.
constexpr int32_t kLastCoefficient = 63;
// The largest DC difference size whose bits a reader can take in one read.
constexpr int32_t kMaxDcDifferenceSize = 16;

// EXTEND of ITU-T T.81: the size-bit pattern bits as a signed value; size 0 gives 0.
inline int32_t extendValue(int32_t bits, int32_t size) {
  if (size == 0) return 0;
  return bits < (1 << (size - 1)) ? bits - (1 << size) + 1 : bits;
}

// 32-bit two's-complement sum, wrapping instead of overflowing.
inline int32_t addWrapping(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The low 16 bits of value times 2^shift, as a stored coefficient.
inline int16_t scaledCoefficient(int32_t value, int32_t shift) {
  return static_cast<int16_t>(static_cast<uint32_t>(value) << shift);
}

// Decodes a DC size symbol and its bits into a DC difference.
int32_t decodeDcDifference(const JpegHuffmanTable& table, JpegInputFileStream& stream);
