// Scan traversal of the fast paths: MCU order or a component's own grid, with the restart
// check before each MCU, holding one FastBitReader for the whole scan.
#include "jpeg/fast_scan_decoding.h"

#include "jpeg/fast_block_decoders.h"
#include "jpeg/jpeg_decoder.h"

namespace {

// Counts MCUs and processes the restart marker due before an MCU.
class RestartCheck {
 public:
  RestartCheck(JpegDecoder& owner, JpegInputFileStream& input, FastBitReader& reader)
      : decoder(owner), stream(input), bits(reader) {}

  // Checking before an MCU, not after one, means no marker is expected behind the scan's last MCU.
  // With an interval of 4 and 8 MCUs, only the fifth is preceded by a restart.
  void beforeMcu() {
    if (decoder.restartInterval != 0 && mcusSinceRestart == decoder.restartInterval) {
      // processRestart works on the stream itself, so the reader's position has to be written
      // there first and taken up again afterwards; otherwise one of the two would continue from an
      // outdated place.
      bits.store();
      decoder.processRestart(stream);
      bits.load();
      mcusSinceRestart = 0;
    }
  }
  void afterMcu() { ++mcusSinceRestart; }

 private:
  JpegDecoder& decoder;
  JpegInputFileStream& stream;
  FastBitReader& bits;
  int32_t mcusSinceRestart = 0;
};

// MCU by MCU; in each MCU the scan components in header order, vSampling x hSampling blocks.
template <typename DecodeBlock>
void decodeInterleaved(JpegDecoder& decoder, JpegInputFileStream& stream, FastBitReader& bits,
                       DecodeBlock decodeBlock) {
  RestartCheck restart(decoder, stream, bits);
  for (int32_t mcuRow = 0; mcuRow < decoder.mcuRows; ++mcuRow) {
    for (int32_t mcuCol = 0; mcuCol < decoder.mcuCols; ++mcuCol) {
      restart.beforeMcu();
      for (int32_t i = 0; i < decoder.scanComponentCount; ++i) {
        JpegComponent& component = *decoder.scanComponents[i];
        for (int32_t y = 0; y < component.vSampling; ++y) {
          // The blocks of one MCU row lie side by side, 64 coefficients apart, so only the first
          // needs a lookup. With 2 x 2 sampling, MCU row 3 and column 5 cover block rows 6 and 7
          // and block columns 10 and 11.
          int16_t* block = component.coefficientBlock(mcuRow * component.vSampling + y,
                                                      mcuCol * component.hSampling);
          for (int32_t x = 0; x < component.hSampling; ++x, block += 64) {
            decodeBlock(component, block);
          }
        }
      }
      restart.afterMcu();
    }
  }
}

// Block by block over the component's own grid; each block is one MCU.
template <typename DecodeBlock>
void decodeComponentGrid(JpegDecoder& decoder, JpegComponent& component,
                         JpegInputFileStream& stream, FastBitReader& bits,
                         DecodeBlock decodeBlock) {
  RestartCheck restart(decoder, stream, bits);
  // This grid covers just the component's own samples and can be smaller than the stored one,
  // which is padded to whole MCUs. At width 17 with hSampling and hMax both 2, 3 columns are
  // decoded but 4 are stored, hence the fresh lookup for each row.
  for (int32_t blockRow = 0; blockRow < component.blockRows; ++blockRow) {
    int16_t* block = component.coefficientBlock(blockRow, 0);
    for (int32_t blockCol = 0; blockCol < component.blockCols; ++blockCol, block += 64) {
      restart.beforeMcu();
      decodeBlock(component, block);
      restart.afterMcu();
    }
  }
}

template <typename DecodeBlock>
void decodeDataUnits(JpegDecoder& decoder, JpegInputFileStream& stream, FastBitReader& bits,
                     DecodeBlock decodeBlock) {
  if (decoder.isInterleaved()) {
    decodeInterleaved(decoder, stream, bits, decodeBlock);
  } else {
    decodeComponentGrid(decoder, *decoder.scanComponents[0], stream, bits, decodeBlock);
  }
}

}  // namespace

void decodeSequentialScanFast(JpegDecoder& decoder, JpegInputFileStream& stream,
                              const ScanParameters&) {
  FastBitReader bits(stream);
  decodeDataUnits(decoder, stream, bits, [&bits](JpegComponent& component, int16_t* block) {
    fast_blocks::decodeBaselineBlock(component, bits, block);
  });
  // Returns the position to the stream, so that the next read from it starts where the scan's
  // decoding stopped.
  bits.store();
}

void decodeDcScanFast(JpegDecoder& decoder, JpegInputFileStream& stream,
                      const ScanParameters& scan) {
  FastBitReader bits(stream);
  const int32_t al = scan.al;
  // A refinement takes one bit per block and leaves the DC predictor alone. For example, a first
  // pass with al 1 stores predictor 5 as 10, and a refinement with al 0 that reads a 1 makes it
  // 11.
  if (scan.ah != 0) {
    decodeDataUnits(decoder, stream, bits, [&bits, al](JpegComponent&, int16_t* block) {
      fast_blocks::decodeDcRefineBlock(bits, block, al);
    });
  } else {
    decodeDataUnits(decoder, stream, bits, [&bits, al](JpegComponent& component, int16_t* block) {
      fast_blocks::decodeDcFirstBlock(component, bits, block, al);
    });
  }
  bits.store();
}

void decodeAcScanFast(JpegDecoder& decoder, JpegInputFileStream& stream,
                      const ScanParameters& scan) {
  FastBitReader bits(stream);
  // Only the first scan component is decoded, without asking isInterleaved. Its eobRun carries an
  // end-of-band run from block to block, so blocks must be visited in grid order.
  JpegComponent& component = *decoder.scanComponents[0];
  const int32_t ss = scan.ss;
  const int32_t se = scan.se;
  const int32_t al = scan.al;
  if (scan.ah != 0) {
    // Taken from the decoder's routine table, which must therefore be filled before a refinement
    // scan starts.
    const NonzeroRoutine nonzeroOf = decoder.routines.nonzeroCoefficients;
    decodeComponentGrid(decoder, component, stream, bits,
                        [&bits, nonzeroOf, ss, se, al](JpegComponent& target, int16_t* block) {
                          fast_blocks::decodeAcRefineBlock(target, bits, nonzeroOf, block, ss, se,
                                                           al);
                        });
  } else {
    decodeComponentGrid(decoder, component, stream, bits,
                        [&bits, ss, se, al](JpegComponent& target, int16_t* block) {
                          fast_blocks::decodeAcFirstBlock(target, bits, block, ss, se, al);
                        });
  }
  bits.store();
}
