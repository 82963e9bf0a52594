// The order in which scans visit data units, and restart intervals between them.
#include "jpeg/jpeg_decoder.h"
#include "jpeg/jpeg_markers.h"

void JpegDecoder::decodeDataUnits(JpegInputFileStream& stream, const ScanParameters& scan,
                                  BlockDecoder decodeBlock) {
  if (isInterleaved()) {
    decodeInterleavedMcus(stream, scan, decodeBlock);
  } else {
    decodeComponentGrid(*scanComponents[0], stream, scan, decodeBlock);
  }
}

// MCU by MCU over the frame's MCU grid; in each MCU the scan components in header order,
// each with its vSampling x hSampling blocks, row by row.
void JpegDecoder::decodeInterleavedMcus(JpegInputFileStream& stream, const ScanParameters& scan,
                                        BlockDecoder decodeBlock) {
  int32_t mcusSinceRestart = 0;
  for (int32_t mcuRow = 0; mcuRow < mcuRows; ++mcuRow) {
    for (int32_t mcuCol = 0; mcuCol < mcuCols; ++mcuCol) {
      restartIfDue(stream, mcusSinceRestart);
      for (int32_t i = 0; i < scanComponentCount; ++i) {
        JpegComponent& component = *scanComponents[i];
        for (int32_t y = 0; y < component.vSampling; ++y) {
          for (int32_t x = 0; x < component.hSampling; ++x) {
            decodeBlock(component, stream, mcuRow * component.vSampling + y,
                        mcuCol * component.hSampling + x, scan);
          }
        }
      }
      ++mcusSinceRestart;
    }
  }
}

// Block by block over the component's own grid; each block is one MCU.
void JpegDecoder::decodeComponentGrid(JpegComponent& component, JpegInputFileStream& stream,
                                      const ScanParameters& scan, BlockDecoder decodeBlock) {
  int32_t mcusSinceRestart = 0;
  for (int32_t blockRow = 0; blockRow < component.blockRows; ++blockRow) {
    for (int32_t blockCol = 0; blockCol < component.blockCols; ++blockCol) {
      restartIfDue(stream, mcusSinceRestart);
      decodeBlock(component, stream, blockRow, blockCol, scan);
      ++mcusSinceRestart;
    }
  }
}

void JpegDecoder::restartIfDue(JpegInputFileStream& stream, int32_t& mcusSinceRestart) {
  if (restartInterval == 0 || mcusSinceRestart != restartInterval) return;
  processRestart(stream);
  mcusSinceRestart = 0;
}

void JpegDecoder::processRestart(JpegInputFileStream& stream) {
  stream.exitBitMode();
  if (stream.readByte() != 0xFF) throw JpegBadStream("Missing Restart Marker");
  uint8_t code = stream.readByte();
  while (code == 0xFF) code = stream.readByte();
  if (!jpeg_marker::isRestart(code)) throw JpegBadStream("Missing Restart Marker");
  if ((code & 0x0F) != nextRestartNumber) throw JpegBadStream("Incorrect Restart Marker");
  nextRestartNumber = (nextRestartNumber + 1) % 8;
  resetPredictionState();
  stream.enterBitMode();
}

// DC predictors, and end-of-band runs, restart at every scan and restart marker; a valid
// stream has no end-of-band run pending there, a damaged one must not carry it over.
void JpegDecoder::resetPredictionState() {
  for (int32_t i = 0; i < scanComponentCount; ++i) {
    scanComponents[i]->dcPredictor = 0;
    scanComponents[i]->eobRun = 0;
  }
}
