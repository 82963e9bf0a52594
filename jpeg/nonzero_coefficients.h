#pragma once
// Which coefficients of a block are nonzero, as one bit per zigzag position, for the
// progressive refinement's fast path: it walks the positions by their bits.

#include <cstdint>

// Bit k is set when the coefficient at zigzag position k (natural position
// zigzagToNatural[k]) is not zero; found with SSE2 compares, or one coefficient at a time.
uint64_t nonzeroCoefficientsSse2(const int16_t* block);
uint64_t nonzeroCoefficientsPlain(const int16_t* block);

// Bits first to last (positions within 0..63); none when first is past last.
inline uint64_t positionRange(int32_t first, int32_t last) {
  if (first > last) return 0;
  return (~uint64_t{0} << first) & (~uint64_t{0} >> (63 - last));
}
