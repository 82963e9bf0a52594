// The routines a decode runs, by processor extensions and the fast-path switch: vector code
// only where the processor has it, fast paths only while they are on.
#include <gtest/gtest.h>

#include "jpeg/colour_conversion.h"
#include "jpeg/decoder_routines.h"
#include "jpeg/fast_scan_decoding.h"
#include "jpeg/inverse_dct_avx2.h"
#include "jpeg/inverse_dct_sse2.h"
#include "jpeg/nonzero_coefficients.h"
#include "jpeg/pixel_output.h"
#include "jpeg/pixel_output_sse2.h"
#include "jpeg/plain_scan_decoding.h"
#include "jpeg/upsampling.h"

namespace {

// Checks which function pointers chooseDecoderRoutines returns for combinations of SSE2, AVX2 and
// the fast-path switch. Each RoutineCase holds the three inputs and the routines expected for
// them, and one parameterized test compares field by field. No decoding happens here, so a wrong
// choice shows up even on a processor that could not run the chosen routine.
struct RoutineCase {
  const char* name;
  bool hasSse2;
  bool hasAvx2;
  bool fastPaths;
  ScanDecoder sequentialScan;
  NonzeroRoutine nonzeroCoefficients;
  InverseDctRoutine inverseDct;
  UpsampleRoutine upsample;
  GreyRowRoutine greyRow;
  ColourVectorRoutine colourVectors;
};

class DecoderRoutineChoice : public testing::TestWithParam<RoutineCase> {};

TEST_P(DecoderRoutineChoice, FollowsTheExtensionsAndTheSwitch) {
  const RoutineCase& expected = GetParam();
  // The extensions come from the case and not from the machine running the test, which is what
  // lets the rows without SSE2 be checked anywhere.
  const DecoderRoutines chosen =
      chooseDecoderRoutines(CpuInfo{false, expected.hasSse2}, expected.hasAvx2, expected.fastPaths);
  EXPECT_EQ(chosen.sequentialScan, expected.sequentialScan);
  // The DC and AC scan decoders follow the switch alone, so they are derived here and have no
  // column in the table.
  EXPECT_EQ(chosen.dcScan, expected.fastPaths ? decodeDcScanFast : decodeDcScanPlain);
  EXPECT_EQ(chosen.acScan, expected.fastPaths ? decodeAcScanFast : decodeAcScanPlain);
  EXPECT_EQ(chosen.nonzeroCoefficients, expected.nonzeroCoefficients);
  EXPECT_EQ(chosen.inverseDct, expected.inverseDct);
  EXPECT_EQ(chosen.upsample, expected.upsample);
  EXPECT_EQ(chosen.greyRow, expected.greyRow);
  EXPECT_EQ(chosen.colourVectors, expected.colourVectors);
}

// Rows come in pairs that differ in the switch alone. Turning it off drops the inverse DCT to
// scalar even with AVX2, while the nonzero search keeps its SSE2 form, since that depends on the
// extension alone. Upsampling and grey rows need both SSE2 and the switch. Without SSE2 the scan
// decoders can still be the fast ones, but the colour vector routine is null, so a caller has to
// allow for that.
INSTANTIATE_TEST_SUITE_P(
    Processors, DecoderRoutineChoice,
    testing::Values(RoutineCase{"Avx2Fast", true, true, true, decodeSequentialScanFast,
                                nonzeroCoefficientsSse2, inverseDctAvx2, upsampleSamplesSse2,
                                writeGreyRow, convertColoursStreaming},
                    RoutineCase{"Avx2Plain", true, true, false, decodeSequentialScanPlain,
                                nonzeroCoefficientsSse2, inverseDctScalar, upsampleSamples,
                                writeGreyRowPlain, convertColoursWithVectors},
                    RoutineCase{"Sse2Fast", true, false, true, decodeSequentialScanFast,
                                nonzeroCoefficientsSse2, inverseDctSse2, upsampleSamplesSse2,
                                writeGreyRow, convertColoursStreaming},
                    RoutineCase{"Sse2Plain", true, false, false, decodeSequentialScanPlain,
                                nonzeroCoefficientsSse2, inverseDctScalar, upsampleSamples,
                                writeGreyRowPlain, convertColoursWithVectors},
                    RoutineCase{"NoSse2Fast", false, false, true, decodeSequentialScanFast,
                                nonzeroCoefficientsPlain, inverseDctScalar, upsampleSamples,
                                writeGreyRowPlain, nullptr},
                    RoutineCase{"NoSse2Plain", false, false, false, decodeSequentialScanPlain,
                                nonzeroCoefficientsPlain, inverseDctScalar, upsampleSamples,
                                writeGreyRowPlain, nullptr}),
    [](const testing::TestParamInfo<RoutineCase>& info) { return std::string(info.param.name); });

}  // namespace
