// Sequential (baseline and extended) scans: Huffman-coded DC differences and AC run/size pairs.
#include "jpeg/coefficient_values.h"
#include "jpeg/jpeg_decoder.h"
#include "jpeg/plain_scan_decoding.h"

// Restart count, predictors and end-of-band runs are cleared before the first block is read, and
// the transform waits until the routine has decoded the whole scan.
void JpegDecoder::decodeSequentialScan(JpegInputFileStream& stream) {
  nextRestartNumber = 0;
  resetPredictionState();
  // Default parameters suffice: the plain routine's block decoder ignores them and covers all 64
  // positions.
  routines.sequentialScan(*this, stream, ScanParameters{});
  transformFrameComponents();
}

void decodeSequentialScanPlain(JpegDecoder& decoder, JpegInputFileStream& stream,
                               const ScanParameters& scan) {
  decoder.decodeDataUnits(stream, scan,
                          [](JpegComponent& component, JpegInputFileStream& input, int32_t blockRow,
                             int32_t blockCol, const ScanParameters&) {
                            JpegDecoder::decodeBaselineBlock(component, input, blockRow, blockCol);
                          });
}

// Writes DC and the coded coefficients only; positions skipped by a run or by end of block keep
// what the block already held.
void JpegDecoder::decodeBaselineBlock(JpegComponent& component, JpegInputFileStream& stream,
                                      int32_t blockRow, int32_t blockCol) {
  int16_t* block = component.coefficientBlock(blockRow, blockCol);
  component.dcPredictor =
      addWrapping(component.dcPredictor, decodeDcDifference(*component.dcTable, stream));
  // The predictor is wider than a coefficient; the cast stores its low 16 bits while the full
  // value carries on to the next block.
  block[0] = static_cast<int16_t>(component.dcPredictor);
  for (int32_t k = 1; k < 64;) {
    const uint8_t symbol = component.acTable->decode(stream);
    const int32_t run = symbol >> 4;
    const int32_t size = symbol & 0x0F;
    if (size == 0) {
      if (run != 15) return;  // end of block
      k += 16;                // sixteen zeros
      continue;
    }
    k += run;
    // Guards the zigzag lookup: at k 60, a run of 5 gives 65 and throws.
    if (k >= 64) throw JpegBadStream("Coefficient Index out of Range");
    block[zigzagToNatural[k]] = static_cast<int16_t>(extendValue(stream.getBits(size), size));
    ++k;
  }
}
