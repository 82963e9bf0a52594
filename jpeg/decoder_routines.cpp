/*
 * Fills the table of function pointers that a decode calls through. The choice itself depends only
 * on the arguments, so a caller can ask for a combination other than the running processor's. The
 * variant for the current state passes in the live processor data and switch, then adjusts the
 * result for the colour constants.
 */
#include "jpeg/decoder_routines.h"

#include "jpeg/colour_conversion.h"
#include "jpeg/decoder_fast_paths.h"
#include "jpeg/fast_scan_decoding.h"
#include "jpeg/inverse_dct_avx2.h"
#include "jpeg/inverse_dct_sse2.h"
#include "jpeg/nonzero_coefficients.h"
#include "jpeg/pixel_output.h"
#include "jpeg/pixel_output_sse2.h"
#include "jpeg/plain_scan_decoding.h"
#include "jpeg/upsampling.h"
#include "runtime/cpu_routines.h"

namespace {

// The widest vectors are tested first, because a processor with AVX2 has SSE2 as well.
InverseDctRoutine chooseInverseDct(const CpuInfo& info, bool hasAvx2, bool fastPaths) {
  if (fastPaths && hasAvx2) return inverseDctAvx2;
  if (fastPaths && info.hasSse2) return inverseDctSse2;
  return inverseDctScalar;
}

// The switch does not lead back to the tables: they round where the vectors truncate, so pixels
// could differ between the two settings.
ColourVectorRoutine chooseColourVectors(const CpuInfo& info, bool fastPaths) {
  if (!info.hasSse2) return nullptr;
  return fastPaths ? convertColoursStreaming : convertColoursWithVectors;
}

}  // namespace

DecoderRoutines chooseDecoderRoutines(const CpuInfo& info, bool hasAvx2, bool fastPaths) {
  const bool fastWithSse2 = fastPaths && info.hasSse2;
  DecoderRoutines routines{};
  routines.sequentialScan = fastPaths ? decodeSequentialScanFast : decodeSequentialScanPlain;
  routines.dcScan = fastPaths ? decodeDcScanFast : decodeDcScanPlain;
  routines.acScan = fastPaths ? decodeAcScanFast : decodeAcScanPlain;
  routines.nonzeroCoefficients = info.hasSse2 ? nonzeroCoefficientsSse2 : nonzeroCoefficientsPlain;
  routines.inverseDct = chooseInverseDct(info, hasAvx2, fastPaths);
  routines.upsample = fastWithSse2 ? upsampleSamplesSse2 : upsampleSamples;
  routines.greyRow = fastWithSse2 ? writeGreyRow : writeGreyRowPlain;
  routines.colourVectors = chooseColourVectors(info, fastPaths);
  return routines;
}

// The vector conversion reads colourConstants; without them the tables convert every pixel.
DecoderRoutines currentDecoderRoutines() {
  DecoderRoutines routines = chooseDecoderRoutines(cpuInfo, hasAvx2(), fastPathsEnabled());
  if (colourConstants == nullptr) routines.colourVectors = nullptr;
  return routines;
}
