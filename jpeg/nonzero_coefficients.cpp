// Nonzero coefficients in zigzag order: SSE2 compares give the natural-order bits, eight
// tables (one per block row) move each row's eight bits to their zigzag positions.
#include "jpeg/nonzero_coefficients.h"

#include <emmintrin.h>

#include <array>

#include "jpeg/jpeg_tables.h"
#include "jpeg/sse2_target.h"

namespace {

using RowTables = std::array<std::array<uint64_t, 256>, 8>;

// Both entry points build a mask with bit 8 * row + column set for each nonzero coefficient, and
// toZigzag moves those bits through this compile-time table, one lookup per row. Row 1 with bits
// 0x01, natural position 8, gives 1 << 2.
constexpr RowTables kZigzagBitsOfRow = [] {
  RowTables tables{};
  for (int32_t row = 0; row < 8; ++row) {
    for (int32_t bits = 0; bits < 256; ++bits) {
      uint64_t zigzag = 0;
      for (int32_t column = 0; column < 8; ++column) {
        if ((bits >> column) & 1) zigzag |= uint64_t{1} << naturalToZigzag[8 * row + column];
      }
      tables[row][bits] = zigzag;
    }
  }
  return tables;
}();

uint64_t toZigzag(uint64_t natural) {
  uint64_t zigzag = 0;
#pragma GCC unroll 8
  for (int32_t row = 0; row < 8; ++row)
    zigzag |= kZigzagBitsOfRow[row][(natural >> (8 * row)) & 0xFF];
  return zigzag;
}

ZEDO_SSE2 uint64_t naturalNonzeroSse2(const int16_t* block) {
  const __m128i* rows = reinterpret_cast<const __m128i*>(block);
  const __m128i zero = _mm_setzero_si128();
  uint64_t zeros = 0;
#pragma GCC unroll 4
  for (int32_t pair = 0; pair < 4; ++pair) {
    const __m128i first = _mm_cmpeq_epi16(_mm_loadu_si128(rows + 2 * pair), zero);
    const __m128i second = _mm_cmpeq_epi16(_mm_loadu_si128(rows + 2 * pair + 1), zero);
    // Signed saturation narrows the compare results 0xFFFF and 0 to the bytes 0xFF and 0, so
    // movemask yields one bit per coefficient, first row lowest.
    const auto bits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(first, second)));
    zeros |= uint64_t{bits} << (16 * pair);
  }
  // The compares marked the zeros, so the mask is inverted: an all-zero block returns 0.
  return ~zeros;
}

// Scalar counterpart with the same bit layout, so toZigzag serves both.
uint64_t naturalNonzero(const int16_t* block) {
  uint64_t nonzero = 0;
  for (int32_t position = 0; position < 64; ++position) {
    if (block[position] != 0) nonzero |= uint64_t{1} << position;
  }
  return nonzero;
}

}  // namespace

uint64_t nonzeroCoefficientsSse2(const int16_t* block) {
  return toZigzag(naturalNonzeroSse2(block));
}

uint64_t nonzeroCoefficientsPlain(const int16_t* block) { return toZigzag(naturalNonzero(block)); }
