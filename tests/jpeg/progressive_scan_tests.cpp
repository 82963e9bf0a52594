// Progressive scans: DC and AC first passes and refinements, end-of-band runs, their errors,
// and agreement with the same coefficients coded sequentially.
#include <gtest/gtest.h>

#include <cstring>

#include "jpeg/jpeg_tables.h"
#include "tests/jpeg/decoder_harness.h"
#include "tests/jpeg/jpeg_test_builders.h"

namespace {

// AC symbols for progressive scans: EOB and EOB runs, ZRL, and sizes 0 to 2 with short runs.
const HuffmanDefinition kAc = flatTable({0x00, 0x10, 0x20, 0x30, 0xF0, 0x01, 0x02, 0x11, 0x21, 0x31,
                                         0xE1, 0xF1, 0x03, 0x22, 0x12, 0x41});

// Sends the tables and a progressive (SOF2) frame header with one component, id 1, sampled 1 x 1.
// The builder is returned open so that a test can chain its scans.
JpegBuilder progressiveGreyFrame(uint16_t width, uint16_t height) {
  JpegBuilder builder;
  builder.dqt(0, 1).dht(0, 0, flatDcTable()).dht(1, 0, kAc);
  return builder.sof(0xC2, width, height, {{1, 1, 1, 0}});
}

class ProgressiveScan : public testing::Test {
 protected:
  // A first AC pass (band 1..63, Al = 0) giving each block the listed (zigzag index, value)
  // coefficients.
  Bytes firstPass(const std::vector<std::vector<std::pair<int, int>>>& blocks) {
    // Indexes must ascend within a block, and each run and size pair must exist in kAc. The pairs
    // {1, 2}, {3, -2} become runs 0 and 1, both of size 2. No ZRL is emitted, so gaps must stay
    // below 16, and since each block ends with EOB, index 63 must not be used.
    BitWriter bits;
    for (const auto& coefficients : blocks) {
      int k = 1;
      for (const auto& [index, value] : coefficients) {
        bits.acCoefficient(kAc, index - k, value);
        k = index + 1;
      }
      bits.symbol(kAc, 0x00);
    }
    return JpegBuilder().sos({{1, 0, 0}}, 1, 63, 0, 0).append(bits.finish()).bytes;
  }

  // Looks only at block row 0 of component 1. Coefficients are stored in natural order, so the
  // zigzag index is translated first.
  int16_t at(int blockCol, int zigzagIndex) {
    return harness.coefficient(1, 0, blockCol, zigzagToNatural[zigzagIndex]);
  }

  // Decoder state lasts between feed calls, so a test can feed a first pass and then a refinement
  // of the same coefficients.
  DecoderHarness harness;
};

// The differences accumulate to 3 and -3, and Al = 1 doubles them to 6 and -6. The refinement sets
// bit 0 in two's complement, giving 7 and -5: for a negative DC value the set bit moves it towards
// zero.
TEST_F(ProgressiveScan, DcFirstPassScalesAndRefinementSetsTheBit) {
  BitWriter first;
  first.dcDifference(3).dcDifference(-6);
  BitWriter refine;
  refine.put(1, 1).put(1, 1);
  const Bytes segments = progressiveGreyFrame(16, 8)
                             .sos({{1, 0, 0}}, 0, 0, 0, 1)
                             .append(first.finish())
                             .sos({{1, 0, 0}}, 0, 0, 1, 0)
                             .append(refine.finish())
                             .bytes;
  ASSERT_EQ(harness.feed(segments), success());
  EXPECT_EQ(harness.coefficient(1, 0, 0, 0), 7);
  EXPECT_EQ(harness.coefficient(1, 0, 1, 0), -5);
}

// The DC values 2 and -2 are shifted by two to 8 and -8. The refinement works at bit 1, so its
// zero bit leaves 8 alone and its one bit adds 2 to -8.
TEST_F(ProgressiveScan, DcRefinementWithBitZeroChangesNothing) {
  BitWriter first;
  first.dcDifference(2).dcDifference(-4);
  BitWriter refine;
  refine.put(0, 1).put(1, 1);
  const Bytes segments = progressiveGreyFrame(16, 8)
                             .sos({{1, 0, 0}}, 0, 0, 0, 2)
                             .append(first.finish())
                             .sos({{1, 0, 0}}, 0, 0, 2, 1)
                             .append(refine.finish())
                             .bytes;
  ASSERT_EQ(harness.feed(segments), success());
  EXPECT_EQ(harness.coefficient(1, 0, 0, 0), 8);
  EXPECT_EQ(harness.coefficient(1, 0, 1, 0), -8 + 2);
}

// The frame has two rows of three blocks. The run covers five blocks counting the one that
// announces it, so blocks 1 to 4 are skipped and the next symbol belongs to block 5, the last of
// the second row. Al = 1 doubles the coded 2 and -1.
TEST_F(ProgressiveScan, EndOfBandRunSkipsBlocksAcrossRows) {
  BitWriter bits;
  bits.acCoefficient(kAc, 0, 2).symbol(kAc, 0x20).put(1, 2);  // run of 2^2 + 1 - 1 = 4 blocks
  bits.acCoefficient(kAc, 2, -1).symbol(kAc, 0x00);
  const Bytes segments =
      progressiveGreyFrame(24, 16).sos({{1, 0, 0}}, 1, 63, 0, 1).append(bits.finish()).bytes;
  ASSERT_EQ(harness.feed(segments), success());
  EXPECT_EQ(harness.coefficient(1, 0, 0, zigzagToNatural[1]), 4);
  for (int block = 1; block <= 4; ++block) {
    for (int position = 0; position < 64; ++position) {
      EXPECT_EQ(harness.coefficient(1, block / 3, block % 3, position), 0) << block;
    }
  }
  EXPECT_EQ(harness.coefficient(1, 1, 2, zigzagToNatural[3]), -2);
  // A leftover run would swallow blocks of a later scan.
  EXPECT_EQ(harness.component(1).eobRun, 0);
}

// Three ZRL symbols move from position 1 to 49, and a further run of 15 would put the coefficient
// at 64, one past the end of the block.
TEST_F(ProgressiveScan, AcFirstPassRunBeyondSixtyThreeFails) {
  BitWriter bits;
  bits.symbol(kAc, 0xF0).symbol(kAc, 0xF0).symbol(kAc, 0xF0).acCoefficient(kAc, 15, 1);
  const Bytes segments =
      progressiveGreyFrame(8, 8).sos({{1, 0, 0}}, 1, 63).append(bits.finish()).bytes;
  EXPECT_EQ(harness.feed(segments), badStream("Data out of range"));
}

TEST_F(ProgressiveScan, RefinementCorrectsPassedCoefficientsAndPlacesTheNewOne) {
  ASSERT_EQ(harness.feed(progressiveGreyFrame(8, 8).append(firstPass({{{1, 2}, {3, -2}}})).bytes),
            success());
  BitWriter refine;
  refine.symbol(kAc, 0x11).put(1, 1);  // one zero to pass, new coefficient positive
  refine.put(1, 1).put(0, 1);          // corrections of positions 1 and 3
  refine.symbol(kAc, 0x00);
  ASSERT_EQ(harness.feed(JpegBuilder().sos({{1, 0, 0}}, 1, 5, 1, 0).append(refine.finish()).bytes),
            success());
  // Position 1 is nonzero and takes correction bit 1, becoming 3. Position 2 uses up the run of
  // one zero. Position 3 takes correction bit 0 and stays -2. Position 4 is the next zero, so the
  // new coefficient lands there. Nonzero positions never count towards the run, and the sign bit
  // precedes the corrections.
  EXPECT_EQ(at(0, 1), 3);
  EXPECT_EQ(at(0, 2), 0);
  EXPECT_EQ(at(0, 3), -2);
  EXPECT_EQ(at(0, 4), 1);
  EXPECT_EQ(at(0, 5), 0);
}

TEST_F(ProgressiveScan, RefinementEndOfBandRunCorrectsEveryBlockItCovers) {
  ASSERT_EQ(harness.feed(progressiveGreyFrame(16, 8)
                             .append(firstPass({{{1, 2}, {2, -2}}, {{1, 2}, {2, -2}}}))
                             .bytes),
            success());
  BitWriter refine;
  refine.symbol(kAc, 0x10).put(0, 1);  // run of 2^1 + 0 = 2 blocks
  refine.put(1, 1).put(1, 1);          // block 0
  refine.put(0, 1).put(1, 1);          // block 1
  ASSERT_EQ(harness.feed(JpegBuilder().sos({{1, 0, 0}}, 1, 63, 1, 0).append(refine.finish()).bytes),
            success());
  // Inside an end-of-band run no new coefficients appear, but each nonzero one still consumes a
  // correction bit. AC corrections move away from zero, so -2 becomes -3, unlike the DC case where
  // the bit is simply set.
  EXPECT_EQ(at(0, 1), 3);
  EXPECT_EQ(at(0, 2), -3);
  EXPECT_EQ(at(1, 1), 2);
  EXPECT_EQ(at(1, 2), -3);
  EXPECT_EQ(harness.component(1).eobRun, 0);
}

TEST_F(ProgressiveScan, RefinementZeroRunPassesSixteenZeros) {
  ASSERT_EQ(harness.feed(progressiveGreyFrame(8, 8).append(firstPass({{{3, 1}, {7, -1}}})).bytes),
            success());
  BitWriter refine;
  refine.symbol(kAc, 0xF0).put(1, 1).put(1, 1);  // corrections of positions 3 and 7
  refine.symbol(kAc, 0x01).put(0, 1);            // new coefficient right after, negative
  refine.symbol(kAc, 0x00);
  ASSERT_EQ(harness.feed(JpegBuilder().sos({{1, 0, 0}}, 1, 63, 3, 2).append(refine.finish()).bytes),
            success());
  // With Al = 2 a correction is worth 4, turning 1 into 5 and -1 into -5. The sixteen zeros passed
  // are positions 1, 2, 4 to 6 and 8 to 18; positions 3 and 7 do not count, so the new coefficient
  // falls at 19 with value -4.
  EXPECT_EQ(at(0, 3), 5);
  EXPECT_EQ(at(0, 7), -5);
  EXPECT_EQ(at(0, 19), -4);
  for (int index = 1; index < 64; ++index) {
    if (index != 3 && index != 7 && index != 19) {
      EXPECT_EQ(at(0, index), 0) << index;
    }
  }
}

// One refused refinement: the end of the band, the AC symbol that starts it and the expected
// message. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct RefineFailure {
  const char* name;
  uint8_t se;
  uint8_t symbol;
  const char* message;
};

class ProgressiveRefinementErrors : public testing::TestWithParam<RefineFailure> {};

TEST_P(ProgressiveRefinementErrors, AreRefused) {
  DecoderHarness harness;
  BitWriter refine;
  // The eight zero bits give the decoder something to read after the symbol, so the failure comes
  // from the symbol and not from a lack of data.
  refine.symbol(kAc, GetParam().symbol).put(0, 8);
  const Bytes segments = progressiveGreyFrame(8, 8)
                             .sos({{1, 0, 0}}, 1, GetParam().se, 1, 0)
                             .append(refine.finish())
                             .bytes;
  EXPECT_EQ(harness.feed(segments), badStream(GetParam().message));
}

// In the first case the band 1..2 has just two zero positions, and a run of two passes both,
// leaving the new coefficient at 3. The others break the rule that a refinement symbol has size 0
// or 1, since a new coefficient carries only a sign bit.
INSTANTIATE_TEST_SUITE_P(
    Refinement, ProgressiveRefinementErrors,
    testing::Values(RefineFailure{"NewCoefficientPastBand", 2, 0x21, "Error in progressive scan"},
                    RefineFailure{"SizeTwo", 63, 0x02, "Invalid value in input stream"},
                    RefineFailure{"SizeThree", 63, 0x03, "Invalid value in input stream"}),
    [](const testing::TestParamInfo<RefineFailure>& info) { return info.param.name; });

// A progressive scan starting at index 0 must also end there; this one asks for 0..5. Its body
// holds only restart markers, with no coefficient data to decode.
TEST_F(ProgressiveScan, DcAndAcInOneScanIsRefusedBeforeReadingData) {
  const Bytes segments =
      progressiveGreyFrame(8, 8).sos({{1, 0, 0}}, 0, 5).raw({0xFF, 0xD0, 0xFF, 0xD0}).bytes;
  EXPECT_EQ(harness.feed(segments), badStream("Progressive scan contains DC and AC data"));
}

TEST_F(ProgressiveScan, BandBeyondSixtyThreeIsRefused) {
  const Bytes segments = progressiveGreyFrame(8, 8).sos({{1, 0, 0}}, 1, 64).raw({0x00}).bytes;
  EXPECT_EQ(harness.feed(segments), badStream("Spectral Selection out of Range"));
}

// A start of 5 above an end of 3 leaves no coefficients to read. That is accepted, and the decoder
// must still get past the stray byte to the end marker.
TEST_F(ProgressiveScan, EmptyBandDecodesNothing) {
  const Bytes segments = progressiveGreyFrame(16, 8).sos({{1, 0, 0}}, 5, 3).raw({0x00}).eoi().bytes;
  ASSERT_EQ(harness.feed(segments), success());
  EXPECT_TRUE(harness.decoder->eoiSeen);
}

// The data holds a single block, for component 1. Component 2 is named in the header but must
// neither consume bits nor change.
TEST_F(ProgressiveScan, AcScanNamingTwoComponentsDecodesTheFirstOnly) {
  JpegBuilder builder;
  builder.dqt(0, 1).dht(0, 0, flatDcTable()).dht(1, 0, kAc);
  builder.sof(0xC2, 8, 8, {{1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}});
  BitWriter bits;
  bits.acCoefficient(kAc, 0, 1).symbol(kAc, 0x00);
  builder.sos({{1, 0, 0}, {2, 0, 0}}, 1, 63).append(bits.finish()).eoi();
  ASSERT_EQ(harness.feed(builder.bytes), success());
  EXPECT_TRUE(harness.decoder->eoiSeen);
  EXPECT_EQ(harness.coefficient(1, 0, 0, zigzagToNatural[1]), 1);
  EXPECT_EQ(harness.coefficient(2, 0, 0, zigzagToNatural[1]), 0);
}

// A restart interval of 1 puts one marker between the two blocks of each scan, and the second scan
// starts again at RST0. Restarting also clears the DC prediction: both blocks code a difference of
// 1, giving 4 after the shift and 6 after refinement. A carried prediction would make the second
// block 10.
TEST_F(ProgressiveScan, RestartNumbersBeginAtZeroInEveryScan) {
  JpegBuilder builder = progressiveGreyFrame(16, 8).dri(1);
  BitWriter dcBlock;
  dcBlock.dcDifference(1);
  builder.sos({{1, 0, 0}}, 0, 0, 0, 2).append(dcBlock.finish()).rst(0).append(dcBlock.finish());
  BitWriter refineBlock;
  refineBlock.put(1, 1);
  builder.sos({{1, 0, 0}}, 0, 0, 2, 1).append(refineBlock.finish()).rst(0);
  builder.append(refineBlock.finish());
  ASSERT_EQ(harness.feed(builder.bytes), success());
  EXPECT_EQ(harness.coefficient(1, 0, 0, 0), 6);
  EXPECT_EQ(harness.coefficient(1, 0, 1, 0), 6);
}

// One picture's coefficients, coded sequentially and progressively (DC of all components in
// one interleaved scan, then bands 1..5 and 6..63 of each component), decode to the same
// pixels.
struct Coefficients {
  // With one block per component the prediction is zero, so these values are also the coded
  // differences.
  int dc[3];
  std::vector<std::pair<int, int>> ac[3];  // (zigzag index, value), ascending
};

// The wide gaps, such as 9 to 40 and 7 to 63, force ZRL symbols. The third component has nothing
// in band 1..5, and its coefficient at 63 ends a block without an EOB.
const Coefficients kPicture = {{-224, 240, -96},
                               {{{1, 31}, {2, -12}, {5, 7}, {9, 3}, {40, -1}},
                                {{1, -9}, {3, 4}, {27, 1}},
                                {{6, 5}, {7, -5}, {63, 1}}}};

void appendAcBand(BitWriter& bits, const std::vector<std::pair<int, int>>& coefficients, int ss,
                  int se, const HuffmanDefinition& ac) {
  // k is the next position not yet coded. Coefficients outside the band are skipped without moving
  // it, so one list serves both the full band and the split ones.
  int k = ss;
  for (const auto& [index, value] : coefficients) {
    if (index < ss || index > se) continue;
    // A symbol can express at most 15 zeros before a coefficient. Going from 9 to 40, k is 10 and
    // the gap 30, so one ZRL moves k to 26 and the remaining run is 14.
    while (index - k > 15) {
      bits.symbol(ac, 0xF0);
      k += 16;
    }
    bits.acCoefficient(ac, index - k, value);
    k = index + 1;
  }
  // EOB is written only when positions remain. After a coefficient at 63, k is 64, and an extra
  // EOB would be read as part of whatever follows.
  if (k <= se) bits.symbol(ac, 0x00);
}

// Run/size symbols the coefficients above need.
HuffmanDefinition pictureAcTable() {
  // Splitting the bands changes some runs, so both forms are listed. The second component's
  // coefficient at 27 follows one at 3 in the sequential scan, giving ZRL and 0x71, but is counted
  // from 6 in the band 6..63, giving ZRL and 0x51. A new coefficient in kPicture may need new
  // symbols here.
  return flatTable({0x00, 0xF0, 0x05, 0x04, 0x23, 0x32, 0xE1, 0x13, 0x51, 0x71, 0x03, 0x53});
}

// Baseline (SOF0) coding in one interleaved scan: each component's DC difference is followed at
// once by its whole AC band.
Bytes sequentialPicture() {
  const HuffmanDefinition ac = pictureAcTable();
  JpegBuilder builder;
  builder.start().dqt(0, 3).dht(0, 0, flatDcTable()).dht(1, 0, ac);
  builder.sof(0xC0, 8, 8, {{1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}});
  builder.sos({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  BitWriter bits;
  for (int c = 0; c < 3; ++c) {
    bits.dcDifference(kPicture.dc[c]);
    appendAcBand(bits, kPicture.ac[c], 1, 63, ac);
  }
  return builder.append(bits.finish()).eoi().bytes;
}

Bytes progressivePicture() {
  const HuffmanDefinition ac = pictureAcTable();
  JpegBuilder builder;
  builder.start().dqt(0, 3).dht(0, 0, flatDcTable()).dht(1, 0, ac);
  builder.sof(0xC2, 8, 8, {{1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}});
  BitWriter dc;
  for (int c = 0; c < 3; ++c) dc.dcDifference(kPicture.dc[c]);
  builder.sos({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 0, 0).append(dc.finish());
  // Each band gets its own writer because each scan starts on a fresh byte. Component ids run from
  // 1, hence c + 1. An empty band is still sent, as a lone EOB.
  for (uint8_t c = 0; c < 3; ++c) {
    for (const auto& [ss, se] : {std::pair{1, 5}, std::pair{6, 63}}) {
      BitWriter band;
      appendAcBand(band, kPicture.ac[c], ss, se, ac);
      builder
          .sos({{static_cast<uint8_t>(c + 1), 0, 0}}, static_cast<uint8_t>(ss),
               static_cast<uint8_t>(se))
          .append(band.finish());
    }
  }
  return builder.eoi().bytes;
}

TEST(ProgressivePicture, DecodesLikeTheSameCoefficientsCodedSequentially) {
  DecoderHarness sequential;
  ASSERT_EQ(sequential.decode(sequentialPicture()), success());
  DecoderHarness progressive;
  ASSERT_EQ(progressive.decode(progressivePicture()), success());
  // Counts pixels unlike the top left one. Two flat or blank pictures would also match each other,
  // so more than half of the 64 pixels must differ for the comparison to mean anything.
  int distinctPixels = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(progressive.pixel(x, y), sequential.pixel(x, y)) << x << "," << y;
      distinctPixels += sequential.pixel(x, y) != sequential.pixel(0, 0);
    }
  }
  EXPECT_GT(distinctPixels, 32);
}

}  // namespace
