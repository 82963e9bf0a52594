// Sequential (baseline and extended) scans: Huffman-coded DC differences and AC run/size pairs.
#include "jpeg/coefficient_values.h"
#include "jpeg/decoder_fast_paths.h"
#include "jpeg/fast_scan_decoding.h"
#include "jpeg/jpeg_decoder.h"

void JpegDecoder::decodeSequentialScan(JpegInputFileStream& stream) {
  nextRestartNumber = 0;
  resetPredictionState();
  if (fastPathsEnabled()) {
    decodeSequentialScanFast(*this, stream);
  } else {
    decodeDataUnits(
        stream, ScanHeader{},
        [](JpegComponent& component, JpegInputFileStream& input, int32_t blockRow, int32_t blockCol,
           const ScanHeader&) { decodeBaselineBlock(component, input, blockRow, blockCol); });
  }
  transformFrameComponents();
}

void JpegDecoder::decodeBaselineBlock(JpegComponent& component, JpegInputFileStream& stream,
                                      int32_t blockRow, int32_t blockCol) {
  int16_t* block = component.coefficientBlock(blockRow, blockCol);
  component.dcPredictor =
      addWrapping(component.dcPredictor, decodeDcDifference(*component.dcTable, stream));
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
    if (k >= 64) throw JpegBadStream("Coefficient Index out of Range");
    block[zigzagToNatural[k]] = static_cast<int16_t>(extendValue(stream.getBits(size), size));
    ++k;
  }
}
