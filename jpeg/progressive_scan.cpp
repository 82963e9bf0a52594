// Progressive scans: DC and AC bands, first passes and refinements, accumulated in place.
#include "jpeg/coefficient_values.h"
#include "jpeg/jpeg_decoder.h"
#include "jpeg/plain_scan_decoding.h"

namespace {

// A refinement's correction bit for a coefficient that is already nonzero: a 1 moves it one
// step of 2^Al further from zero.
void refineNonzero(int16_t& coefficient, JpegInputFileStream& stream, int32_t step) {
  // The bit is consumed even when it is 0; calling this for a zero coefficient would put the
  // stream out of step.
  if (!stream.nextBit()) return;
  // With a step of 2, 12 becomes 14 and -12 becomes -14.
  coefficient = static_cast<int16_t>(coefficient + (coefficient > 0 ? step : -step));
}

// Passes positions k..se, correcting nonzero coefficients, until zerosToPass zero
// coefficients have been passed; returns the position after the last one passed.
int32_t passCoefficients(int16_t* block, JpegInputFileStream& stream, int32_t k, int32_t se,
                         int32_t zerosToPass, int32_t step) {
  int32_t zeros = 0;
  // The loop stops right after the last zero it needs. Nonzero coefficients behind that zero are
  // left uncorrected here, and their bits belong to whatever the next symbol passes over.
  while (k <= se && zeros < zerosToPass) {
    int16_t& coefficient = block[zigzagToNatural[k]];
    if (coefficient != 0) {
      refineNonzero(coefficient, stream, step);
    } else {
      ++zeros;
    }
    ++k;
  }
  return k;
}

// The position of a refinement's new coefficient: the zero coefficient that follows `run`
// zero coefficients from k on, correcting the nonzero ones passed on the way.
int32_t findNewCoefficient(int16_t* block, JpegInputFileStream& stream, int32_t k, int32_t se,
                           int32_t run, int32_t step) {
  int32_t zeros = 0;
  for (;; ++k) {
    // Tested before the block is touched, so a run that asks for more zeros than the band has left
    // ends the scan instead of indexing past se.
    if (k > se) throw JpegBadStream("Error in progressive scan");
    int16_t& coefficient = block[zigzagToNatural[k]];
    if (coefficient != 0) {
      refineNonzero(coefficient, stream, step);
    } else if (zeros == run) {
      // Nonzero coefficients between the last counted zero and the target are corrected too. For
      // run 1 over the values 5, 0, 3, 0, the 5 and the 3 each take a bit, the first 0 is counted,
      // and the position of the second 0 is returned.
      return k;
    } else {
      ++zeros;
    }
  }
}

}  // namespace

// Only coefficients are updated here; unlike a sequential scan, no transform follows, since later
// scans may still refine the same blocks.
void JpegDecoder::decodeProgressiveScan(JpegInputFileStream& stream, const ScanParameters& scan) {
  nextRestartNumber = 0;
  resetPredictionState();
  // A scan starting at position 0 may hold the DC coefficient alone; the DC block decoders never
  // look at se.
  if (scan.ss == 0) {
    if (scan.se != 0) throw JpegBadStream("Progressive scan contains DC and AC data");
    routines.dcScan(*this, stream, scan);
    return;
  }
  // Bounds the positions used to index zigzagToNatural. When ss is greater than se, the plain
  // block decoders' loops do not run and no bits are read.
  if (scan.se > kLastCoefficient) throw JpegBadStream("Spectral Selection out of Range");
  routines.acScan(*this, stream, scan);
}

void decodeDcScanPlain(JpegDecoder& decoder, JpegInputFileStream& stream,
                       const ScanParameters& scan) {
  // The traversal hands the scan header back to the block decoder, which is how al reaches it.
  if (scan.ah != 0) {
    decoder.decodeDataUnits(stream, scan,
                            [](JpegComponent& component, JpegInputFileStream& input,
                               int32_t blockRow, int32_t blockCol, const ScanParameters& header) {
                              JpegDecoder::decodeDcRefineBlock(component, input, blockRow, blockCol,
                                                               header.al);
                            });
  } else {
    decoder.decodeDataUnits(stream, scan,
                            [](JpegComponent& component, JpegInputFileStream& input,
                               int32_t blockRow, int32_t blockCol, const ScanParameters& header) {
                              JpegDecoder::decodeDcFirstBlock(component, input, blockRow, blockCol,
                                                              header.al);
                            });
  }
}

// An AC scan covers only the first component it names, over that component's own grid.
void decodeAcScanPlain(JpegDecoder& decoder, JpegInputFileStream& stream,
                       const ScanParameters& scan) {
  // Relies on readScanHeader having filled the first entry and checked its AC table.
  JpegComponent& component = *decoder.scanComponents[0];
  if (scan.ah != 0) {
    decoder.decodeComponentGrid(
        component, stream, scan,
        [](JpegComponent& target, JpegInputFileStream& input, int32_t blockRow, int32_t blockCol,
           const ScanParameters& header) {
          JpegDecoder::decodeAcRefineBlock(target, input, blockRow, blockCol, header.ss, header.se,
                                           header.al);
        });
  } else {
    decoder.decodeComponentGrid(
        component, stream, scan,
        [](JpegComponent& target, JpegInputFileStream& input, int32_t blockRow, int32_t blockCol,
           const ScanParameters& header) {
          JpegDecoder::decodeAcFirstBlock(target, input, blockRow, blockCol, header.ss, header.se,
                                          header.al);
        });
  }
}

// The predictor stays unscaled and only the stored value is scaled by al. Feeding the scaled value
// back would corrupt the next block's sum.
void JpegDecoder::decodeDcFirstBlock(JpegComponent& component, JpegInputFileStream& stream,
                                     int32_t blockRow, int32_t blockCol, int32_t al) {
  component.dcPredictor =
      addWrapping(component.dcPredictor, decodeDcDifference(*component.dcTable, stream));
  component.coefficientBlock(blockRow, blockCol)[0] = scaledCoefficient(component.dcPredictor, al);
}

// Refinement uses no prediction and no Huffman code, just one raw bit per block.
void JpegDecoder::decodeDcRefineBlock(JpegComponent& component, JpegInputFileStream& stream,
                                      int32_t blockRow, int32_t blockCol, int32_t al) {
  if (!stream.nextBit()) return;
  int16_t& dc = component.coefficientBlock(blockRow, blockCol)[0];
  // Setting the bit in the two's complement pattern also suits negative values: with al 1, -8
  // becomes -6.
  dc = static_cast<int16_t>(static_cast<uint16_t>(dc) | (1u << al));
}

void JpegDecoder::decodeAcFirstBlock(JpegComponent& component, JpegInputFileStream& stream,
                                     int32_t blockRow, int32_t blockCol, int32_t ss, int32_t se,
                                     int32_t al) {
  // In a first pass eobRun counts the blocks still to skip after the one that announced the run.
  // Such a block reads no bits.
  if (component.eobRun > 0) {
    --component.eobRun;
    return;
  }
  int16_t* block = component.coefficientBlock(blockRow, blockCol);
  for (int32_t k = ss; k <= se;) {
    const uint8_t symbol = component.acTable->decode(stream);
    const int32_t run = symbol >> 4;
    const int32_t size = symbol & 0x0F;
    if (size == 0) {
      if (run == 15) {
        k += 16;
        continue;
      }
      // End of band: this block, and with run r > 0 the next 2^r + bits - 1 blocks too.
      if (run != 0) component.eobRun = (1 << run) + stream.getBits(run) - 1;
      return;
    }
    k += run;
    // The run can carry k past the table's end, so this must precede the lookup.
    if (k > kLastCoefficient) throw JpegBadStream("Data out of range");
    block[zigzagToNatural[k]] = scaledCoefficient(extendValue(stream.getBits(size), size), al);
    ++k;
  }
}

void JpegDecoder::decodeAcRefineBlock(JpegComponent& component, JpegInputFileStream& stream,
                                      int32_t blockRow, int32_t blockCol, int32_t ss, int32_t se,
                                      int32_t al) {
  const int32_t step = 1 << al;
  int16_t* block = component.coefficientBlock(blockRow, blockCol);
  int32_t k = ss;
  while (k <= se) {
    // Here eobRun still includes the current block, unlike in the first pass. It is tested inside
    // the loop so that a run announced halfway through a block also corrects the rest of that
    // block.
    if (component.eobRun != 0) {
      // The limit is more zeros than a band can hold, so the pass goes on to se and corrects every
      // nonzero coefficient left.
      passCoefficients(block, stream, k, se, kLastCoefficient + 1, step);
      --component.eobRun;
      return;
    }
    const uint8_t symbol = component.acTable->decode(stream);
    const int32_t run = symbol >> 4;
    const int32_t size = symbol & 0x0F;
    if (size == 0) {
      if (run == 15) {
        k = passCoefficients(block, stream, k, se, 16, step);
      } else {
        // Nothing is subtracted, because the next turn of the loop handles this block and counts
        // it off: run 2 with extra bits 3 gives 7, this block and six more.
        component.eobRun = run == 0 ? 1 : (1 << run) + stream.getBits(run);
      }
      continue;
    }
    // A coefficient that becomes nonzero in a refinement has magnitude one step, so its size can
    // only be 1.
    if (size != 1) throw JpegBadStream("Invalid value in input stream");
    // The sign bit comes before the correction bits of the coefficients passed over, so it must be
    // read before the search.
    const bool positive = stream.nextBit();
    k = findNewCoefficient(block, stream, k, se, run, step);
    block[zigzagToNatural[k]] = static_cast<int16_t>(positive ? step : -step);
    ++k;
  }
}
