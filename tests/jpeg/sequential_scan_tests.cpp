// Sequential scans: block values, DC prediction, data-unit order, grids and restart intervals.
#include <gtest/gtest.h>

#include "jpeg/jpeg_tables.h"
#include "runtime/cpu_info.h"
#include "tests/jpeg/decoder_harness.h"
#include "tests/jpeg/jpeg_test_builders.h"

namespace {

// Builds small grey and three-component JPEG streams in memory, decodes them through
// DecoderHarness and compares the stored coefficients, decoder state or error text with values
// worked out by hand. A JpegBuilder writes the table, frame and scan segments, dcOnlyBlocks or
// intervals writes the Huffman-coded blocks, and the joined bytes go to feed or decode. kAc serves
// both sides: dht puts it in the stream and the BitWriter codes with it, so the two must stay the
// same.
const HuffmanDefinition kAc = flatAcTable();

// Tables in slot 0 and a sequential grey frame.
JpegBuilder greyFrame(uint16_t width, uint16_t height) {
  JpegBuilder builder;
  builder.dqt(0, 1).dht(0, 0, flatDcTable()).dht(1, 0, kAc);
  return builder.sof(0xC1, width, height, {{1, 1, 1, 0}});
}

// Blocks holding only a DC difference each.
Bytes dcOnlyBlocks(const std::vector<int32_t>& differences) {
  BitWriter bits;
  // Symbol 0x00 ends the block right after its DC difference, leaving the AC coefficients at zero.
  for (int32_t difference : differences) bits.dcDifference(difference).symbol(kAc, 0x00);
  return bits.finish();
}

class SequentialScan : public testing::Test {
 protected:
  DecoderHarness harness;
};

TEST_F(SequentialScan, CoefficientsLandAtTheirNaturalPositions) {
  BitWriter bits;
  // After the DC value the index k is 1. Run 0 puts 3 at k = 1; run 2 skips k = 2 and 3 and puts
  // -2 at k = 4.
  bits.dcDifference(-37).acCoefficient(kAc, 0, 3).acCoefficient(kAc, 2, -2).symbol(kAc, 0x00);
  const Bytes segments = greyFrame(8, 8).sos({{1, 0, 0}}).append(bits.finish()).bytes;
  ASSERT_EQ(harness.feed(segments), success());
  EXPECT_EQ(harness.coefficient(1, 0, 0, 0), -37);
  EXPECT_EQ(harness.coefficient(1, 0, 0, zigzagToNatural[1]), 3);
  EXPECT_EQ(harness.coefficient(1, 0, 0, zigzagToNatural[4]), -2);
  EXPECT_EQ(zigzagToNatural[4], 9);
  int nonzero = 0;
  for (int position = 0; position < 64; ++position)
    nonzero += harness.coefficient(1, 0, 0, position) != 0;
  EXPECT_EQ(nonzero, 3);
}

TEST_F(SequentialScan, SpectralValuesOfTheHeaderAreNotUsed) {
  BitWriter bits;
  bits.dcDifference(1).acCoefficient(kAc, 0, -1).acCoefficient(kAc, 15, 1).symbol(kAc, 0x00);
  // The extra sos arguments must not limit the block. Run 0 stores -1 at k = 1, then run 15 goes
  // from k = 2 to 17.
  const Bytes segments = greyFrame(8, 8).sos({{1, 0, 0}}, 5, 2, 3, 1).append(bits.finish()).bytes;
  ASSERT_EQ(harness.feed(segments), success());
  EXPECT_EQ(harness.coefficient(1, 0, 0, 0), 1);
  EXPECT_EQ(harness.coefficient(1, 0, 0, zigzagToNatural[1]), -1);
  EXPECT_EQ(harness.coefficient(1, 0, 0, zigzagToNatural[17]), 1);
}

TEST_F(SequentialScan, ZeroRunToExactlySixtyFourEndsTheBlock) {
  BitWriter bits;
  // k goes from 1 to 17 and 33 over the two 0xF0 symbols; run 14 then stores -1 at k = 47.
  bits.dcDifference(5).symbol(kAc, 0xF0).symbol(kAc, 0xF0).acCoefficient(kAc, 14, -1);
  bits.symbol(kAc, 0xF0);  // k = 48 + 16 = 64: the block is complete
  // No end-of-block symbol comes before this block. A decoder still waiting for one would take
  // these DC bits for an AC code.
  bits.dcDifference(1).symbol(kAc, 0x00);
  const Bytes segments = greyFrame(16, 8).sos({{1, 0, 0}}).append(bits.finish()).bytes;
  ASSERT_EQ(harness.feed(segments), success());
  EXPECT_EQ(harness.coefficient(1, 0, 0, zigzagToNatural[47]), -1);
  EXPECT_EQ(harness.coefficient(1, 0, 1, 0), 6);
}

TEST_F(SequentialScan, NonzeroCoefficientAtSixtyFourFails) {
  BitWriter bits;
  // Three runs of sixteen move k from 1 to 49, and run 15 then asks for k = 64, one past the last
  // coefficient.
  bits.dcDifference(5).symbol(kAc, 0xF0).symbol(kAc, 0xF0).symbol(kAc, 0xF0);
  bits.acCoefficient(kAc, 15, 1);
  const Bytes segments = greyFrame(8, 8).sos({{1, 0, 0}}).append(bits.finish()).bytes;
  EXPECT_EQ(harness.feed(segments), badStream("Coefficient Index out of Range"));
}

TEST_F(SequentialScan, DcPredictionAddsDifferencesAndSizeZeroReadsNoBits) {
  const Bytes segments =
      greyFrame(32, 8).sos({{1, 0, 0}}).append(dcOnlyBlocks({10, -3, 0, 5})).bytes;
  ASSERT_EQ(harness.feed(segments), success());
  EXPECT_EQ(harness.coefficient(1, 0, 0, 0), 10);
  EXPECT_EQ(harness.coefficient(1, 0, 1, 0), 7);
  EXPECT_EQ(harness.coefficient(1, 0, 2, 0), 7);
  EXPECT_EQ(harness.coefficient(1, 0, 3, 0), 12);
}

TEST_F(SequentialScan, DcValuesKeepTheLowSixteenBitsOfThePredictor) {
  // 16 * 2047 = 32752 still fits in 16 bits at block 15. At block 17 the sum is 36846, stored as
  // -28690, while the predictor keeps 36846.
  const std::vector<int32_t> differences(18, 2047);
  const Bytes segments = greyFrame(144, 8).sos({{1, 0, 0}}).append(dcOnlyBlocks(differences)).bytes;
  ASSERT_EQ(harness.feed(segments), success());
  EXPECT_EQ(harness.coefficient(1, 0, 15, 0), 32752);
  EXPECT_EQ(harness.coefficient(1, 0, 17, 0), static_cast<int16_t>(18 * 2047 - 65536));
  EXPECT_EQ(harness.component(1).dcPredictor, 18 * 2047);
}

TEST_F(SequentialScan, DcSizeAboveSixteenIsRefused) {
  JpegBuilder builder;
  builder.dqt(0, 1).dht(0, 0, flatTable({17})).dht(1, 0, kAc);
  builder.sof(0xC0, 8, 8, {{1, 1, 1, 0}}).sos({{1, 0, 0}}).raw({0x00, 0x00, 0x00, 0x00});
  EXPECT_EQ(harness.feed(builder.bytes), badStream("DC Difference Size out of Range"));
}

TEST_F(SequentialScan, DcSizeSixteenIsRead) {
  JpegBuilder builder;
  builder.dqt(0, 1).dht(0, 0, flatTable({16})).dht(1, 0, kAc);
  builder.sof(0xC0, 8, 8, {{1, 1, 1, 0}}).sos({{1, 0, 0}});
  BitWriter bits;
  // Four zero bits are the code for size 16. The value bits start with a 1, so the difference is
  // 32769, stored as -32767.
  bits.put(0, 4).put(0x8001, 16).symbol(kAc, 0x00);
  ASSERT_EQ(harness.feed(builder.append(bits.finish()).bytes), success());
  EXPECT_EQ(harness.coefficient(1, 0, 0, 0), static_cast<int16_t>(0x8001));
}

TEST_F(SequentialScan, InterleavedMcuTakesEachComponentsBlocksInRowOrder) {
  JpegBuilder builder;
  builder.dqt(0, 1).dht(0, 0, flatDcTable()).dht(1, 0, kAc);
  builder.sof(0xC0, 16, 16, {{1, 2, 2, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}});
  builder.sos({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  // One MCU covers the whole picture: four blocks of component 1, then one each of 2 and 3. Each
  // component has its own predictor, so 5 and 6 start from zero.
  ASSERT_EQ(harness.feed(builder.append(dcOnlyBlocks({1, 1, 1, 1, 5, 6})).bytes), success());
  EXPECT_EQ(harness.coefficient(1, 0, 0, 0), 1);
  EXPECT_EQ(harness.coefficient(1, 0, 1, 0), 2);
  EXPECT_EQ(harness.coefficient(1, 1, 0, 0), 3);
  EXPECT_EQ(harness.coefficient(1, 1, 1, 0), 4);
  EXPECT_EQ(harness.coefficient(2, 0, 0, 0), 5);
  EXPECT_EQ(harness.coefficient(3, 0, 0, 0), 6);
}

TEST_F(SequentialScan, SingleComponentScanVisitsOnlyItsOwnGrid) {
  JpegBuilder builder;
  builder.dqt(0, 1).dht(0, 0, flatDcTable()).dht(1, 0, kAc);
  // Component 1 has twice the horizontal sampling, so two block columns are stored, but the
  // 8-pixel picture fills one. A scan of this component alone codes just that block; reading a
  // second would run into EOI.
  builder.sof(0xC0, 8, 8, {{1, 2, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}});
  builder.sos({{1, 0, 0}}).append(dcOnlyBlocks({9})).eoi();
  ASSERT_EQ(harness.feed(builder.bytes), success());
  EXPECT_EQ(harness.component(1).storedBlockCols, 2);
  EXPECT_EQ(harness.component(1).blockCols, 1);
  EXPECT_EQ(harness.coefficient(1, 0, 0, 0), 9);
  EXPECT_EQ(harness.coefficient(1, 0, 1, 0), 0);
  EXPECT_TRUE(harness.decoder->eoiSeen);
}

TEST_F(SequentialScan, ThreeSingleComponentScansMakeTheColourPicture) {
  // cpuInfo is global, so the flag is put back after the decode. The outcome is checked with
  // EXPECT because a failing ASSERT would leave the test before that.
  const bool hadSse2 = cpuInfo.hasSse2;
  cpuInfo.hasSse2 = false;
  JpegBuilder builder;
  builder.start().dqt(0, 1).dht(0, 0, flatDcTable()).dht(1, 0, kAc);
  builder.sof(0xC0, 8, 8, {{1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}});
  // Samples 100, 200 and 50: DC coefficients 8 x (sample - 128).
  builder.sos({{1, 0, 0}}).append(dcOnlyBlocks({-224}));
  builder.sos({{2, 0, 0}}).append(dcOnlyBlocks({576}));
  builder.sos({{3, 0, 0}}).append(dcOnlyBlocks({-624})).eoi();
  EXPECT_EQ(harness.decode(builder.bytes), success());
  cpuInfo.hasSse2 = hadSse2;
  // With Y 100, Cb 200 and Cr 50, red falls below zero and clamps to 0, green is about 131 (0x83)
  // and blue about 228 (0xE4).
  EXPECT_EQ(harness.pixel(5, 6), 0x0083E4u);
}

// Entropy data of DC-only blocks split into restart intervals of `interval` blocks, with the
// markers given.
Bytes intervals(const std::vector<int32_t>& dcValues, int interval,
                const std::vector<Bytes>& markers) {
  JpegBuilder builder;
  size_t next = 0;
  for (size_t start = 0; start < dcValues.size(); start += interval) {
    BitWriter bits;
    // The decoder's predictor returns to zero at a restart, so an interval's first difference is
    // the value itself.
    int32_t previous = 0;
    for (size_t i = start; i < std::min(dcValues.size(), start + interval); ++i) {
      bits.dcDifference(dcValues[i] - previous).symbol(kAc, 0x00);
      previous = dcValues[i];
    }
    builder.append(bits.finish());
    // Markers go between intervals, not after the last; at() throws if the list is too short.
    if (start + interval < dcValues.size()) builder.append(markers.at(next++));
  }
  return builder.bytes;
}

Bytes rstMarker(uint8_t number) { return {0xFF, static_cast<uint8_t>(0xD0 + number)}; }

TEST_F(SequentialScan, RestartMarkersResetPredictionAndCycleThroughEight) {
  std::vector<int32_t> dcValues;
  std::vector<Bytes> markers;
  for (int block = 0; block < 10; ++block) dcValues.push_back(3 * block - 7);
  // Ten one-block intervals need nine markers, numbered 0 to 7 and then 0 again, which leaves 1 as
  // the next number expected.
  for (int marker = 0; marker < 9; ++marker) markers.push_back(rstMarker(marker % 8));
  const Bytes segments =
      greyFrame(80, 8).dri(1).sos({{1, 0, 0}}).append(intervals(dcValues, 1, markers)).bytes;
  ASSERT_EQ(harness.feed(segments), success());
  for (int block = 0; block < 10; ++block) {
    EXPECT_EQ(harness.coefficient(1, 0, block, 0), 3 * block - 7) << block;
  }
  EXPECT_EQ(harness.decoder->nextRestartNumber, 1);
}

TEST_F(SequentialScan, FillBytesBeforeARestartMarkerAreSkipped) {
  const Bytes segments = greyFrame(16, 8)
                             .dri(1)
                             .sos({{1, 0, 0}})
                             .append(intervals({4, 8}, 1, {{0xFF, 0xFF, 0xFF, 0xD0}}))
                             .bytes;
  ASSERT_EQ(harness.feed(segments), success());
  EXPECT_EQ(harness.coefficient(1, 0, 1, 0), 8);
}

TEST_F(SequentialScan, RestartCounterRunsAcrossMcuRows) {
  std::vector<int32_t> dcValues;
  for (int block = 0; block < 10; ++block) dcValues.push_back(block + 1);
  // With five blocks per row, the second interval holds blocks 3, 4 and 5, the last being the
  // first of row 1. Its value 6 is coded as 5 + 1, so resetting the counter or predictor at the
  // row start would break it.
  const Bytes segments =
      greyFrame(40, 16)
          .dri(3)
          .sos({{1, 0, 0}})
          .append(intervals(dcValues, 3, {rstMarker(0), rstMarker(1), rstMarker(2)}))
          .bytes;
  ASSERT_EQ(harness.feed(segments), success());
  EXPECT_EQ(harness.coefficient(1, 0, 4, 0), 5);
  EXPECT_EQ(harness.coefficient(1, 1, 0, 0), 6);
  EXPECT_EQ(harness.coefficient(1, 1, 4, 0), 10);
}

TEST_F(SequentialScan, NoRestartMarkerAfterTheLastMcu) {
  JpegBuilder builder;
  // The interval ends with the fifth and last block, so looking for a restart marker there would
  // find EOI and fail.
  builder.start().append(greyFrame(40, 8).dri(5).sos({{1, 0, 0}}).bytes);
  builder.append(intervals({1, 2, 3, 4, 5}, 5, {})).eoi();
  EXPECT_EQ(harness.decode(builder.bytes), success());
}

TEST_F(SequentialScan, WithoutIntervalARestartMarkerIsNotConsumed) {
  // Without dri the decoder keeps reading bits and meets the marker inside the entropy data.
  // nextBit and getBits word that error differently, so the check looks for the part they share.
  const Bytes segments =
      greyFrame(16, 8).sos({{1, 0, 0}}).append(intervals({4, 8}, 1, {rstMarker(0)})).bytes;
  const DecodeOutcome outcome = harness.feed(segments);
  EXPECT_EQ(outcome.className, "StreamError");
  EXPECT_NE(outcome.text.find("Invalid Marker"), std::string::npos) << outcome;
}

struct RestartCase {
  const char* name;
  Bytes marker;
  const char* message;
};

class RestartMarkerErrors : public testing::TestWithParam<RestartCase> {};

TEST_P(RestartMarkerErrors, AreRefused) {
  DecoderHarness harness;
  const Bytes segments = greyFrame(16, 8)
                             .dri(1)
                             .sos({{1, 0, 0}})
                             .append(intervals({4, 8}, 1, {GetParam().marker}))
                             .bytes;
  EXPECT_EQ(harness.feed(segments), badStream(GetParam().message));
}

// RST0 is due in each case. 0xD3 is a restart marker with another number, while 0xD9 and 0xC4 are
// not restart markers. In NoMarker the first byte is not 0xFF, and the decoder does not search
// ahead to the RST0 behind it.
INSTANTIATE_TEST_SUITE_P(
    Restart, RestartMarkerErrors,
    testing::Values(RestartCase{"WrongNumber", {0xFF, 0xD3}, "Incorrect Restart Marker"},
                    RestartCase{"OtherMarker", {0xFF, 0xD9}, "Missing Restart Marker"},
                    RestartCase{
                        "FillThenOtherMarker", {0xFF, 0xFF, 0xC4}, "Missing Restart Marker"},
                    RestartCase{"NoMarker", {0x00, 0xFF, 0xD0}, "Missing Restart Marker"}),
    [](const testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

TEST_F(SequentialScan, EveryScanStartsAtRestartZero) {
  JpegBuilder builder;
  builder.dqt(0, 1).dht(0, 0, flatDcTable()).dht(1, 0, kAc);
  builder.sof(0xC0, 16, 8, {{1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}}).dri(1);
  // Each scan uses up RST0 and leaves 1 as the next number, so without a reset at the scan start
  // the second scan's RST0 would be refused.
  for (uint8_t id = 1; id <= 3; ++id) {
    builder.sos({{id, 0, 0}}).append(intervals({id, 2 * id}, 1, {rstMarker(0)}));
  }
  ASSERT_EQ(harness.feed(builder.bytes), success());
  EXPECT_EQ(harness.coefficient(3, 0, 1, 0), 6);
}

}  // namespace
