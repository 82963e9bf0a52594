#pragma once
// The routines of one decode: scan decoders, inverse DCT, upsampling and pixel output, each
// the processor's version of the fast path or the straightforward code that the fast path
// matches bit for bit. They are chosen once, when a decode starts.

#include <cstdint>

#include "jpeg/inverse_dct.h"
#include "runtime/cpu_info.h"

class JpegComponent;
class JpegDecoder;
class JpegInputFileStream;

// Spectral selection and successive approximation of a scan.
struct ScanParameters {
  int32_t ss = 0;
  int32_t se = 0;
  int32_t ah = 0;
  int32_t al = 0;
};

// The entropy-coded data of a scan into the scan components' coefficients.
using ScanDecoder = void (*)(JpegDecoder& decoder, JpegInputFileStream& stream,
                             const ScanParameters& scan);
// Bit k set when the coefficient at zigzag position k is not zero.
using NonzeroRoutine = uint64_t (*)(const int16_t* block);
// Fills a component's allocated plane from its sample blocks.
using UpsampleRoutine = void (*)(const JpegComponent& component);
// count grey samples into blue, green and red of count pixels; the fourth byte is kept.
using GreyRowRoutine = void (*)(const int32_t* samples, uint8_t* pixels, int32_t count);
// count (a multiple of 4) Y, Cb and Cr samples into pixels with vector arithmetic.
using ColourVectorRoutine = void (*)(const int32_t* y, const int32_t* cb, const int32_t* cr,
                                     uint8_t* pixels, int32_t count);

struct DecoderRoutines {
  ScanDecoder sequentialScan;
  ScanDecoder dcScan;  // progressive DC first passes and refinements
  ScanDecoder acScan;  // progressive AC first passes and refinements
  // For the fast AC refinement.
  NonzeroRoutine nonzeroCoefficients;
  InverseDctRoutine inverseDct;
  UpsampleRoutine upsample;
  GreyRowRoutine greyRow;
  // None: integer tables convert every pixel.
  ColourVectorRoutine colourVectors;
};

// The routines for a processor with the given extensions (hasAvx2: AVX2 usable), with the
// fast paths on or off.
DecoderRoutines chooseDecoderRoutines(const CpuInfo& info, bool hasAvx2, bool fastPaths);

// The routines for this processor, the decoderFastPaths switch and the colour constants as
// they are now.
DecoderRoutines currentDecoderRoutines();
