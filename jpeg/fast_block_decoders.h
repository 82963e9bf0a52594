#pragma once
// Block decoding of the fast paths: step for step the straightforward block decoders of the
// sequential and progressive scans, reading through a FastBitReader.

#include <algorithm>
#include <cstdint>

#include "jpeg/coefficient_values.h"
#include "jpeg/decoder_routines.h"
#include "jpeg/huffman_decoding.h"
#include "jpeg/jpeg_component.h"
#include "jpeg/jpeg_errors.h"
#include "jpeg/jpeg_tables.h"
#include "jpeg/nonzero_coefficients.h"

namespace fast_blocks {

inline int32_t decodeDcDifference(const JpegHuffmanTable& table, FastBitReader& bits) {
  const int32_t size = bits.decode(table);
  if (size > kMaxDcDifferenceSize) {
    throw JpegBadStream("DC Difference Size out of Range");
  }
  return extendValue(bits.getBits(size), size);
}

inline void decodeBaselineBlock(JpegComponent& component, FastBitReader& bits, int16_t* block) {
  component.dcPredictor =
      addWrapping(component.dcPredictor, decodeDcDifference(*component.dcTable, bits));
  block[0] = static_cast<int16_t>(component.dcPredictor);
  const JpegHuffmanTable& acTable = *component.acTable;
  for (int32_t k = 1; k < 64;) {
    int32_t value = 0;
    const uint8_t symbol = bits.decodeWithValue(acTable, value);
    const int32_t run = symbol >> 4;
    const int32_t size = symbol & 0x0F;
    if (size == 0) {
      if (run != 15) return;
      k += 16;
      continue;
    }
    k += run;
    if (k >= 64) throw JpegBadStream("Coefficient Index out of Range");
    if (value < 0) value = bits.getBits(size);
    block[zigzagToNatural[k]] = static_cast<int16_t>(extendValue(value, size));
    ++k;
  }
}

inline void decodeDcFirstBlock(JpegComponent& component, FastBitReader& bits, int16_t* block,
                               int32_t al) {
  component.dcPredictor =
      addWrapping(component.dcPredictor, decodeDcDifference(*component.dcTable, bits));
  block[0] = scaledCoefficient(component.dcPredictor, al);
}

inline void decodeDcRefineBlock(FastBitReader& bits, int16_t* block, int32_t al) {
  if (!bits.nextBit()) return;
  block[0] = static_cast<int16_t>(static_cast<uint16_t>(block[0]) | (1u << al));
}

inline void decodeAcFirstBlock(JpegComponent& component, FastBitReader& bits, int16_t* block,
                               int32_t ss, int32_t se, int32_t al) {
  if (component.eobRun > 0) {
    --component.eobRun;
    return;
  }
  const JpegHuffmanTable& acTable = *component.acTable;
  for (int32_t k = ss; k <= se;) {
    int32_t value = 0;
    const uint8_t symbol = bits.decodeWithValue(acTable, value);
    const int32_t run = symbol >> 4;
    const int32_t size = symbol & 0x0F;
    if (size == 0) {
      if (run == 15) {
        k += 16;
        continue;
      }
      if (run != 0) component.eobRun = (1 << run) + bits.getBits(run) - 1;
      return;
    }
    k += run;
    if (k > kLastCoefficient) throw JpegBadStream("Data out of range");
    if (value < 0) value = bits.getBits(size);
    block[zigzagToNatural[k]] = scaledCoefficient(extendValue(value, size), al);
    ++k;
  }
}

// Set bits of a 64-bit word, without depending on a population-count instruction.
inline int32_t bitCount(uint64_t word) {
  word -= (word >> 1) & 0x5555555555555555ull;
  word = (word & 0x3333333333333333ull) + ((word >> 2) & 0x3333333333333333ull);
  word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int32_t>((word * 0x0101010101010101ull) >> 56);
}

// The correction bits of the nonzero coefficients at the positions of mask, in position
// order: a 1 moves the coefficient one step of 2^Al further from zero.
inline void correctCoefficients(int16_t* block, FastBitReader& bits, uint64_t mask, int32_t step) {
  while (mask != 0) {
    const int32_t count = std::min(bitCount(mask), 32);
    uint32_t corrections = 0;
    if (!bits.takeBits(count, corrections)) {
      for (; mask != 0; mask &= mask - 1) {
        int16_t& coefficient = block[zigzagToNatural[__builtin_ctzll(mask)]];
        if (bits.nextBit()) {
          coefficient = static_cast<int16_t>(coefficient + (coefficient > 0 ? step : -step));
        }
      }
      return;
    }
    // Every coefficient is rewritten, by zero where its bit is clear: the correction bits
    // are random, and a branch on each would be mispredicted half the time.
    for (int32_t i = count - 1; i >= 0; --i, mask &= mask - 1) {
      const int32_t delta = step & -static_cast<int32_t>((corrections >> i) & 1);
      int16_t& coefficient = block[zigzagToNatural[__builtin_ctzll(mask)]];
      coefficient = static_cast<int16_t>(coefficient + (coefficient > 0 ? delta : -delta));
    }
  }
}

// The position of the n-th (from 1) set bit of mask, or 64 when it has fewer.
inline int32_t nthPosition(uint64_t mask, int32_t n) {
  for (int32_t i = 1; i < n && mask != 0; ++i) mask &= mask - 1;
  return mask != 0 ? __builtin_ctzll(mask) : 64;
}

// Refinement of a band: the nonzero coefficients of the block are known by position, so
// passing coefficients (an end-of-band run, a run of sixteen zeros, the search for a new
// coefficient's place) reads the correction bits of exactly the nonzero ones passed.
inline void decodeAcRefineBlock(JpegComponent& component, FastBitReader& bits,
                                NonzeroRoutine nonzeroOf, int16_t* block, int32_t ss, int32_t se,
                                int32_t al) {
  if (ss > se) return;
  const int32_t step = 1 << al;
  const JpegHuffmanTable& acTable = *component.acTable;
  uint64_t nonzero = nonzeroOf(block);
  int32_t k = ss;
  while (k <= se) {
    if (component.eobRun != 0) {
      correctCoefficients(block, bits, nonzero & positionRange(k, se), step);
      --component.eobRun;
      return;
    }
    const uint8_t symbol = bits.decode(acTable);
    const int32_t run = symbol >> 4;
    const int32_t size = symbol & 0x0F;
    if (size == 0) {
      if (run == 15) {
        // Sixteen zero coefficients passed, or the band's end.
        const int32_t sixteenth = nthPosition(~nonzero & positionRange(k, se), 16);
        const int32_t end = sixteenth <= se ? sixteenth + 1 : se + 1;
        correctCoefficients(block, bits, nonzero & positionRange(k, end - 1), step);
        k = end;
      } else {
        component.eobRun = run == 0 ? 1 : (1 << run) + bits.getBits(run);
      }
      continue;
    }
    if (size != 1) throw JpegBadStream("Invalid value in input stream");
    const bool positive = bits.nextBit();
    // The new coefficient takes the zero position after run zero positions.
    const int32_t target = nthPosition(~nonzero & positionRange(k, se), run + 1);
    if (target > se) {
      correctCoefficients(block, bits, nonzero & positionRange(k, se), step);
      throw JpegBadStream("Error in progressive scan");
    }
    correctCoefficients(block, bits, nonzero & positionRange(k, target - 1), step);
    block[zigzagToNatural[target]] = static_cast<int16_t>(positive ? step : -step);
    nonzero |= uint64_t{1} << target;
    k = target + 1;
  }
}

}  // namespace fast_blocks
