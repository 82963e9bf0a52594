// Huffman and quantization tables: fields, decoding, segment errors, multipliers, zigzag.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "jpeg/jpeg_decoder.h"
#include "jpeg/jpeg_tables.h"
#include "runtime/byte_buffer.h"
#include "tests/jpeg/decoder_harness.h"
#include "tests/jpeg/jpeg_test_builders.h"

namespace {

// Loads Huffman and quantization tables from bytes built in memory and checks their fields, the
// symbols they decode and the errors they raise. Huffman tests go straight to JpegHuffmanTable:
// tableBytes lays out a definition, loadedTable reads it and decodeBits runs one code through it.
// Segment tests send a DHT or DQT segment through processMarker and then look at the outcome or
// the decoder's table slots. The last tests compare the fixed zigzag and prescale arrays with
// their rules.
Bytes tableBytes(const HuffmanDefinition& definition) {
  Bytes bytes(definition.counts.begin(), definition.counts.end());
  bytes.insert(bytes.end(), definition.symbols.begin(), definition.symbols.end());
  return bytes;
}

JpegHuffmanTable loadedTable(const HuffmanDefinition& definition) {
  StreamOver input(tableBytes(definition));
  JpegHuffmanTable table;
  EXPECT_EQ(table.read(input.stream), 16 + static_cast<int32_t>(definition.symbols.size()));
  return table;
}

// Decodes one symbol from bits given as a string of '0' and '1'.
uint8_t decodeBits(const JpegHuffmanTable& table, const std::string& bits) {
  BitWriter writer;
  // Codes with long runs of ones make 0xFF bytes, so the writer has to add stuffed zeros for the
  // stream to read them as data.
  for (char bit : bits) writer.put(bit == '1' ? 1 : 0, 1);
  StreamOver input(writer.finish());
  input.stream.enterBitMode();
  return table.decode(input.stream);
}

std::string badStreamText(const std::function<void()>& action) {
  try {
    action();
  } catch (const JpegBadStream& error) {
    return error.what();
  }
  return "no error";
}

// Runs one segment (marker included) through the marker dispatch.
DecodeOutcome segmentOutcome(JpegDecoder& decoder, const Bytes& segment) {
  StreamOver input(segment);
  return outcomeOf([&] {
    // processMarker starts at the marker code, so the leading 0xFF is read off first.
    input.stream.readByte();
    decoder.processMarker(input.stream);
  });
}

void feedSegment(JpegDecoder& decoder, const Bytes& segment) {
  StreamOver input(segment);
  input.stream.readByte();
  decoder.processMarker(input.stream);
  EXPECT_FALSE(input.stream.hasMoreData());
}

TEST(HuffmanTable, StandardLuminanceDcFields) {
  const JpegHuffmanTable table = loadedTable(standardLuminanceDcTable());
  EXPECT_TRUE(table.isDefined());
  EXPECT_EQ(table.minLength, 2);
  // A length with no codes has maxCode -1, which is below any code value, so nothing matches at
  // that length.
  EXPECT_EQ(table.maxCode[0], -1);
  EXPECT_EQ(table.minCode[0], 257);
  EXPECT_EQ(table.valueIndex[0], 0);
  EXPECT_EQ(table.minCode[1], 0);
  EXPECT_EQ(table.maxCode[1], 0);
  // Arrays are indexed by code length minus one. After the single code 00, length 3 starts at (0 +
  // 1) * 2 = 2 and its five codes run to 6; valueIndex 1 skips the one symbol before them. Length
  // 9 likewise starts at (254 + 1) * 2 = 510.
  EXPECT_EQ(table.minCode[2], 2);
  EXPECT_EQ(table.maxCode[2], 6);
  EXPECT_EQ(table.valueIndex[2], 1);
  EXPECT_EQ(table.minCode[8], 510);
  EXPECT_EQ(table.maxCode[8], 510);
  EXPECT_EQ(table.valueIndex[8], 11);
  EXPECT_EQ(table.maxCode[15], -1);
}

TEST(HuffmanTable, StandardLuminanceDcDecodesEveryCode) {
  const JpegHuffmanTable table = loadedTable(standardLuminanceDcTable());
  const char* codes[] = {"00",   "010",   "011",    "100",     "101",      "110",
                         "1110", "11110", "111110", "1111110", "11111110", "111111110"};
  for (uint8_t symbol = 0; symbol < 12; ++symbol) {
    EXPECT_EQ(decodeBits(table, codes[symbol]), symbol) << codes[symbol];
  }
}

TEST(HuffmanTable, NoMatchWithinSixteenBitsIsABadCodeLength) {
  const JpegHuffmanTable table = loadedTable(standardLuminanceDcTable());
  // The longest code is 111111110, so all ones match nothing and the search gives up at sixteen
  // bits.
  EXPECT_EQ(badStreamText([&] { decodeBits(table, "1111111111111111"); }),
            "Bad Huffman Code Length");
}

TEST(HuffmanTable, TableWithoutCodesFailsBeforeReadingBits) {
  HuffmanDefinition empty;
  const JpegHuffmanTable table = loadedTable(empty);
  EXPECT_TRUE(table.isDefined());
  // With no input, a bit read would raise StreamError, which badStreamText does not catch. Getting
  // the expected text therefore shows that no bit was asked for.
  StreamOver input({});
  input.stream.enterBitMode();
  EXPECT_EQ(badStreamText([&] { table.decode(input.stream); }), "Bad Huffman Code Length");
}

TEST(HuffmanTable, SixteenBitCodesDecode) {
  HuffmanDefinition definition;
  definition.counts[15] = 3;
  definition.symbols = {0x21, 0x42, 0x63};
  const JpegHuffmanTable table = loadedTable(definition);
  EXPECT_EQ(table.minLength, 16);
  EXPECT_EQ(decodeBits(table, "0000000000000010"), 0x63);
  EXPECT_THROW(decodeBits(table, "0000000000000011"), JpegBadStream);
}

// Counts that claim more codes than their length holds: the codes that no 16-bit string can
// reach are never matched, and every string decodes to one of the table's own symbols.
TEST(HuffmanTable, OverSubscribedCountsStayInsideTheSymbols) {
  HuffmanDefinition definition;
  for (int length = 0; length < 15; ++length) definition.counts[length] = 1;
  definition.counts[15] = 10;
  for (int i = 0; i < 25; ++i) definition.symbols.push_back(static_cast<uint8_t>(100 + i));
  const JpegHuffmanTable table = loadedTable(definition);
  // Lengths 1 to 15 take 0, 10, 110 and so on, so length 16 starts at 0xFFFE with symbol 100 + 15.
  // Its ten codes would run to 0x10007, but just the first two fit in 16 bits, which leaves
  // symbols 117 to 124 out of reach.
  EXPECT_EQ(decodeBits(table, "1111111111111110"), 115);
  EXPECT_EQ(decodeBits(table, "1111111111111111"), 116);
  for (uint32_t pattern = 0; pattern < (1u << 16); pattern += 7) {
    std::string bits;
    for (int bit = 15; bit >= 0; --bit) bits += ((pattern >> bit) & 1) ? '1' : '0';
    const uint8_t symbol = decodeBits(table, bits);
    EXPECT_TRUE(symbol >= 100 && symbol <= 116) << bits;
  }
}

TEST(HuffmanTable, CountsAboveTwoHundredFiftySixAreRefusedAndTheSlotKept) {
  JpegHuffmanTable table = loadedTable(standardLuminanceDcTable());
  HuffmanDefinition tooMany;
  tooMany.counts[15] = 255;
  // 255 + 2 = 257 is one too many. The refusal must leave the earlier table usable, so 110 still
  // decodes to 5.
  tooMany.counts[14] = 2;
  StreamOver input(tableBytes(tooMany));
  EXPECT_EQ(badStreamText([&] { table.read(input.stream); }), "Huffman count > 256");
  EXPECT_EQ(decodeBits(table, "110"), 5);
}

TEST(HuffmanTable, TwoHundredFiftySixCodesAreAccepted) {
  HuffmanDefinition definition;
  definition.counts[15] = 255;
  definition.counts[14] = 1;
  for (int i = 0; i < 256; ++i) definition.symbols.push_back(static_cast<uint8_t>(255 - i));
  const JpegHuffmanTable table = loadedTable(definition);
  EXPECT_EQ(decodeBits(table, "000000000000000"), 255);
  // Length 15 uses code 0, so length 16 starts at (0 + 1) * 2 = 2 with the second symbol, 254. Its
  // last code is 2 + 254 = 256, which gives the final symbol, 0.
  EXPECT_EQ(decodeBits(table, "0000000000000010"), 254);
  EXPECT_EQ(decodeBits(table, std::string("0000000") + "100000000"), 0);
}

class DecoderTables : public testing::Test {
 protected:
  DecoderHarness harness{false};
  JpegDecoder* decoder = harness.decoder;
};

TEST_F(DecoderTables, OneDhtSegmentLoadsSeveralSlots) {
  const HuffmanDefinition dc = flatDcTable();
  const HuffmanDefinition ac = flatTable({0x00, 0x01, 0xF0});
  JpegBuilder segment;
  // The length counts its own two bytes, then 17 per table (one class-and-index byte and 16
  // counts), then the symbols.
  const uint16_t length =
      static_cast<uint16_t>(2 + 4 * 17 + 2 * dc.symbols.size() + 2 * ac.symbols.size());
  segment.raw({0xFF, 0xC4}).word(length);
  // The high four bits give the class and the low four the slot; class 2 in 0x23 goes to the AC
  // tables.
  const std::pair<uint8_t, const HuffmanDefinition*> tables[] = {
      {0x00, &dc}, {0x01, &dc}, {0x10, &ac}, {0x23, &ac}};
  for (const auto& [classAndIndex, definition] : tables) {
    segment.raw({classAndIndex});
    segment.bytes.insert(segment.bytes.end(), definition->counts.begin(), definition->counts.end());
    segment.append(definition->symbols);
  }
  feedSegment(*decoder, segment.bytes);
  EXPECT_TRUE(decoder->dcTables[0].isDefined());
  EXPECT_TRUE(decoder->dcTables[1].isDefined());
  EXPECT_TRUE(decoder->acTables[0].isDefined());
  EXPECT_TRUE(decoder->acTables[3].isDefined());
  EXPECT_FALSE(decoder->acTables[1].isDefined());
  EXPECT_FALSE(decoder->dcTables[3].isDefined());
  EXPECT_EQ(decoder->acTables[3].values[2], 0xF0);
}

struct SegmentCase {
  const char* name;
  Bytes segment;
  const char* className;
  const char* message;
};

// DecoderTables already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class DecoderSegmentErrors : public DecoderTables,
                             public testing::WithParamInterface<SegmentCase> {};

TEST_P(DecoderSegmentErrors, RaiseTheirMessage) {
  EXPECT_EQ(segmentOutcome(*decoder, GetParam().segment),
            (DecodeOutcome{GetParam().className, GetParam().message}));
}

Bytes dqtWithHeader(uint8_t precisionAndIndex) {
  JpegBuilder segment;
  // 67 is 2 length bytes, 1 header byte and 64 values. The first value is at index 5 of the
  // segment, which the tests that change values rely on. The values are 1 because 0 is refused.
  segment.raw({0xFF, 0xDB}).word(67).raw({precisionAndIndex});
  segment.bytes.insert(segment.bytes.end(), 64, 1);
  return segment.bytes;
}

Bytes dhtWithHeader(uint8_t classAndIndex) {
  JpegBuilder segment;
  segment.raw({0xFF, 0xC4}).word(2 + 17 + 1).raw({classAndIndex});
  segment.raw({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7});
  return segment.bytes;
}

// Precision 1 and precision 2 have separate messages, and the Huffman index check applies to both
// classes, as 0x14 and 0x0F show. The truncated segments announce 67 and 32 bytes but stop early,
// so their error comes from the stream and is a StreamError.
INSTANTIATE_TEST_SUITE_P(
    Tables, DecoderSegmentErrors,
    testing::Values(SegmentCase{"DhtIndex4", dhtWithHeader(0x14), "JpegBadStream",
                                "Huffman Table Index outside range [0..3]"},
                    SegmentCase{"DhtIndex15", dhtWithHeader(0x0F), "JpegBadStream",
                                "Huffman Table Index outside range [0..3]"},
                    SegmentCase{"DqtSixteenBit", dqtWithHeader(0x10), "JpegBadStream",
                                "Only 8-bit Data is Supported"},
                    SegmentCase{"DqtPrecision2", dqtWithHeader(0x20), "JpegBadStream",
                                "Invalid Quantization Table Precision"},
                    SegmentCase{"DqtIndex4", dqtWithHeader(0x04), "JpegBadStream",
                                "Quantization Table Index Too Large"},
                    SegmentCase{"DqtTruncated",
                                {0xFF, 0xDB, 0x00, 0x43, 0x00, 0x01},
                                "StreamError",
                                "Unexpected end of file"},
                    SegmentCase{"DhtTruncated",
                                {0xFF, 0xC4, 0x00, 0x20, 0x00, 0x01},
                                "StreamError",
                                "Unexpected end of file"}),
    [](const testing::TestParamInfo<SegmentCase>& info) { return info.param.name; });

TEST_F(DecoderTables, ClassTwoCountsAsAc) {
  feedSegment(*decoder, dhtWithHeader(0x23));
  EXPECT_TRUE(decoder->acTables[3].isDefined());
  EXPECT_FALSE(decoder->dcTables[3].isDefined());
}

TEST_F(DecoderTables, ZeroQuantizerKeepsTheValuesReadBeforeIt) {
  Bytes segment = dqtWithHeader(0x02);
  segment[5 + 10] = 0;
  segment[5 + 3] = 9;
  EXPECT_EQ(segmentOutcome(*decoder, segment), badStream("Zero value in quantization table"));
  // Values are stored as they are read, so index 3 already holds 9, while index 11 was not reached
  // and is 0 instead of the segment's 1. defined stays false to mark the slot as not loaded.
  EXPECT_FALSE(decoder->quantTables[2].defined);
  EXPECT_EQ(decoder->quantTables[2].values[3], 9);
  EXPECT_EQ(decoder->quantTables[2].values[11], 0);
}

TEST_F(DecoderTables, QuantizerSixteenAtIndexZeroGivesMultiplierTwo) {
  Bytes segment = dqtWithHeader(0x01);
  segment[5] = 16;
  feedSegment(*decoder, segment);
  EXPECT_TRUE(decoder->quantTables[1].defined);
  EXPECT_EQ(decoder->quantTables[1].multipliers[0], 2.0f);
}

TEST_F(DecoderTables, MultipliersFollowTheZigzagOrder) {
  Bytes segment = dqtWithHeader(0x00);
  for (int index = 0; index < 64; ++index) segment[5 + index] = static_cast<uint8_t>(index + 1);
  feedSegment(*decoder, segment);
  const JpegQuantTable& table = decoder->quantTables[0];
  EXPECT_EQ(table.values[22], 23);
  // values keeps the segment's zigzag order and multipliers use natural order. Zigzag index 22 is
  // position 41, so its quantizer 23 lands there, and index 21 goes to position 48.
  EXPECT_EQ(table.multipliers[41], 23.0f * prescale[41]);
  EXPECT_EQ(table.multipliers[48], 22.0f * prescale[48]);
  for (int position = 0; position < 64; ++position) {
    const float quantizer = static_cast<float>(naturalToZigzag[position] + 1);
    EXPECT_EQ(table.multipliers[position], quantizer * prescale[position]) << position;
  }
}

TEST_F(DecoderTables, LengthShorterThanItsTablesStopsAfterTheTableItIsIn) {
  JpegBuilder segment;
  // Length 3 covers just the length bytes and the header, yet all 64 values are read: the length
  // does not cut a table short once it has begun.
  segment.raw({0xFF, 0xDB}).word(3).raw({0x01});
  segment.bytes.insert(segment.bytes.end(), 64, 5);
  feedSegment(*decoder, segment.bytes);
  EXPECT_TRUE(decoder->quantTables[1].defined);
}

TEST(ZigzagTables, AreInverseAndFollowTheStandardOrder) {
  for (int index = 0; index < 64; ++index) {
    EXPECT_EQ(naturalToZigzag[zigzagToNatural[index]], index);
  }
  // Each anti-diagonal u + v is walked in turn, alternating direction.
  int previousDiagonal = 0;
  for (int index = 1; index < 64; ++index) {
    const int position = zigzagToNatural[index];
    const int diagonal = position / 8 + position % 8;
    EXPECT_TRUE(diagonal == previousDiagonal || diagonal == previousDiagonal + 1) << index;
    previousDiagonal = diagonal;
  }
  // The loop accepts either direction along a diagonal, so these fixed points settle it where they
  // lie.
  EXPECT_EQ(zigzagToNatural[22], 41);
  EXPECT_EQ(zigzagToNatural[21], 48);
  EXPECT_EQ(naturalToZigzag[8], 2);
  EXPECT_EQ(zigzagToNatural[63], 63);
}

TEST(Prescale, MatchesTheFormula) {
  const double pi = std::acos(-1.0);
  auto a = [&](int k) { return k == 0 ? 1.0 : std::sqrt(2.0) * std::cos(k * pi / 16.0); };
  for (int v = 0; v < 8; ++v) {
    for (int u = 0; u < 8; ++u) {
      // The formula is worked out in double and rounded to float once; exact equality needs table
      // entries that equal this rounded result.
      EXPECT_EQ(prescale[8 * v + u], static_cast<float>(1.0 / (8.0 * a(v) * a(u))));
    }
  }
  // These literals do not use a(), so a mistake in the lambda that the table shared would show
  // here.
  EXPECT_EQ(prescale[0], 0.125f);
  EXPECT_NEAR(prescale[63], 1.6421339f, 1e-6);
  EXPECT_NEAR(prescale[7], 0.4530637f, 1e-7);
}

}  // namespace
