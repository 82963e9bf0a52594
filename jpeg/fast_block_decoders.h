#pragma once
// Block decoding of the fast paths: step for step the straightforward block decoders of the
// sequential and progressive scans, reading through a FastBitReader.

#include <cstdint>

#include "jpeg/coefficient_values.h"
#include "jpeg/fast_bit_reader.h"
#include "jpeg/jpeg_component.h"
#include "jpeg/jpeg_decoder.h"
#include "jpeg/jpeg_tables.h"

namespace fast_blocks {

constexpr int32_t kLastCoefficient = 63;
constexpr int32_t kMaxDcDifferenceSize = 16;

inline int32_t decodeDcDifference(const JpegHuffmanTable& table, FastBitReader& bits) {
  const int32_t size = bits.decode(table);
  if (size > kMaxDcDifferenceSize) {
    throw JpegDecoder::JpegBadStream("DC Difference Size out of Range");
  }
  return extendValue(bits.getBits(size), size);
}

inline void decodeBaselineBlock(JpegComponent& component, FastBitReader& bits, int16_t* block) {
  component.dcPredictor =
      addWrapping(component.dcPredictor, decodeDcDifference(*component.dcTable, bits));
  block[0] = static_cast<int16_t>(component.dcPredictor);
  const JpegHuffmanTable& acTable = *component.acTable;
  for (int32_t k = 1; k < 64;) {
    const uint8_t symbol = bits.decode(acTable);
    const int32_t run = symbol >> 4;
    const int32_t size = symbol & 0x0F;
    if (size == 0) {
      if (run != 15) return;
      k += 16;
      continue;
    }
    k += run;
    if (k >= 64) throw JpegDecoder::JpegBadStream("Coefficient Index out of Range");
    block[zigzagToNatural[k]] = static_cast<int16_t>(extendValue(bits.getBits(size), size));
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
    const uint8_t symbol = bits.decode(acTable);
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
    if (k > kLastCoefficient) throw JpegDecoder::JpegBadStream("Data out of range");
    block[zigzagToNatural[k]] = scaledCoefficient(extendValue(bits.getBits(size), size), al);
    ++k;
  }
}

inline void refineNonzero(int16_t& coefficient, FastBitReader& bits, int32_t step) {
  if (!bits.nextBit()) return;
  coefficient = static_cast<int16_t>(coefficient + (coefficient > 0 ? step : -step));
}

// Positions k..se, correcting nonzero coefficients, until zerosToPass zero coefficients have
// been passed; returns the position after the last one passed.
inline int32_t passCoefficients(int16_t* block, FastBitReader& bits, int32_t k, int32_t se,
                                int32_t zerosToPass, int32_t step) {
  int32_t zeros = 0;
  while (k <= se && zeros < zerosToPass) {
    int16_t& coefficient = block[zigzagToNatural[k]];
    if (coefficient != 0) {
      refineNonzero(coefficient, bits, step);
    } else {
      ++zeros;
    }
    ++k;
  }
  return k;
}

// The zero coefficient that follows run zero coefficients from k on, correcting the nonzero
// ones passed on the way.
inline int32_t findNewCoefficient(int16_t* block, FastBitReader& bits, int32_t k, int32_t se,
                                  int32_t run, int32_t step) {
  int32_t zeros = 0;
  for (;; ++k) {
    if (k > se) throw JpegDecoder::JpegBadStream("Error in progressive scan");
    int16_t& coefficient = block[zigzagToNatural[k]];
    if (coefficient != 0) {
      refineNonzero(coefficient, bits, step);
    } else if (zeros == run) {
      return k;
    } else {
      ++zeros;
    }
  }
}

inline void decodeAcRefineBlock(JpegComponent& component, FastBitReader& bits, int16_t* block,
                                int32_t ss, int32_t se, int32_t al) {
  const int32_t step = 1 << al;
  const JpegHuffmanTable& acTable = *component.acTable;
  int32_t k = ss;
  while (k <= se) {
    if (component.eobRun != 0) {
      passCoefficients(block, bits, k, se, kLastCoefficient + 1, step);
      --component.eobRun;
      return;
    }
    const uint8_t symbol = bits.decode(acTable);
    const int32_t run = symbol >> 4;
    const int32_t size = symbol & 0x0F;
    if (size == 0) {
      if (run == 15) {
        k = passCoefficients(block, bits, k, se, 16, step);
      } else {
        component.eobRun = run == 0 ? 1 : (1 << run) + bits.getBits(run);
      }
      continue;
    }
    if (size != 1) throw JpegDecoder::JpegBadStream("Invalid value in input stream");
    const bool positive = bits.nextBit();
    k = findNewCoefficient(block, bits, k, se, run, step);
    block[zigzagToNatural[k]] = static_cast<int16_t>(positive ? step : -step);
    ++k;
  }
}

}  // namespace fast_blocks
