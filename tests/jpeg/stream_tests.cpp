// Input stream: byte reads, bit reads with stuffing and markers, and their messages.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "jpeg/jpeg_input_file_stream.h"
#include "runtime/byte_buffer.h"
#include "tests/jpeg/jpeg_test_builders.h"

namespace {

// A stream attached to its own copy of the bytes.
class StreamFixture {
 public:
  // The stream's cursor points into bytes, so bytes must not be resized while the stream is in
  // use. It also has to be declared before buffer, which is built from its data pointer and size.
  explicit StreamFixture(Bytes content)
      : bytes(std::move(content)), buffer(bytes.data(), static_cast<uint32_t>(bytes.size())) {
    stream.attach(buffer);
  }
  ptrdiff_t offset() const { return stream.cursor - bytes.data(); }

  Bytes bytes;
  ByteBuffer buffer;
  JpegInputFileStream stream;
};

// Catches StreamError alone; another exception type leaves the helper and fails the test instead
// of being compared as text.
std::string streamErrorText(const std::function<void()>& action) {
  try {
    action();
  } catch (const JpegInputFileStream::StreamError& error) {
    return error.what();
  }
  return "no error";
}

TEST(JpegStream, StuffedZeroAfterFfIsSkipped) {
  StreamFixture input({0xFF, 0x00, 0x80});
  input.stream.enterBitMode();
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(input.stream.nextBit()) << "bit " << i;
  // The ninth bit is the top bit of 0x80. Had the stuffed zero counted as data, it would be 0.
  EXPECT_TRUE(input.stream.nextBit());
  EXPECT_EQ(input.offset(), 2);
}

TEST(JpegStream, GetBitsAcrossStuffingReadsTheDataBits) {
  StreamFixture input({0xFF, 0x00, 0xA5, 0x3C});
  input.stream.enterBitMode();
  EXPECT_EQ(input.stream.getBits(4), 0xF);
  // The last four bits of 0xFF join the eight of 0xA5, with the 0x00 between them left out.
  EXPECT_EQ(input.stream.getBits(12), 0xFA5);
  EXPECT_EQ(input.stream.getBits(3), 1);
}

TEST(JpegStream, SixteenBitsThenExitLeavesTheCursorAfterThem) {
  StreamFixture input({0x12, 0x34, 0x56});
  input.stream.enterBitMode();
  EXPECT_EQ(input.stream.getBits(16), 0x1234);
  EXPECT_EQ(input.stream.bitsLeft, 0);
  // In bit mode the cursor stays on the byte being read, even with no bits left. exitBitMode moves
  // past it and sets bitsLeft to -1, the mark of byte mode.
  EXPECT_EQ(input.offset(), 1);
  input.stream.exitBitMode();
  EXPECT_EQ(input.offset(), 2);
  EXPECT_EQ(input.stream.bitsLeft, -1);
}

TEST(JpegStream, ThreeBitsOfA5) {
  StreamFixture input({0xA5});
  input.stream.enterBitMode();
  EXPECT_EQ(input.stream.getBits(3), 5);
  EXPECT_EQ(input.stream.bitsLeft, 5);
  EXPECT_EQ(input.stream.getBits(0), 0);
  EXPECT_EQ(input.stream.bitsLeft, 5);
}

TEST(JpegStream, NextBitAndGetBitsAgreeOnEveryBit) {
  const Bytes data = {0x5A, 0xC3, 0x0F, 0x96};
  StreamFixture bitwise(data);
  bitwise.stream.enterBitMode();
  uint32_t bits = 0;
  for (int i = 0; i < 32; ++i) bits = (bits << 1) | (bitwise.stream.nextBit() ? 1 : 0);
  EXPECT_EQ(bits, 0x5AC30F96u);
  for (int width = 1; width <= 16; ++width) {
    StreamFixture grouped(data);
    grouped.stream.enterBitMode();
    // Dropping one bit first makes each group start inside a byte. For width 4, the bits 0101 1010
    // then give 1011, which the shift by 27 and the mask also yield.
    grouped.stream.getBits(1);
    EXPECT_EQ(static_cast<uint32_t>(grouped.stream.getBits(width)),
              (0x5AC30F96u >> (31 - width)) & ((1u << width) - 1))
        << "width " << width;
  }
}

TEST(JpegStream, ExitRightAfterEnterDropsTheCurrentByte) {
  StreamFixture input({0x12, 0x34});
  input.stream.enterBitMode();
  // No bit has been read, yet the byte counts as used once bit mode is entered, so the cursor
  // moves from 0 to 1.
  input.stream.exitBitMode();
  EXPECT_EQ(input.offset(), 1);
}

TEST(JpegStream, ExitOnFfSkipsTheStuffedZero) {
  StreamFixture input({0xFF, 0x00, 0xD9});
  input.stream.enterBitMode();
  input.stream.getBits(2);
  // The current byte is 0xFF, so leaving it also passes its stuffed zero, and byte reads go on at
  // 0xD9.
  input.stream.exitBitMode();
  EXPECT_EQ(input.offset(), 2);
}

TEST(JpegStream, EnterAndExitDoNothingInTheirOtherMode) {
  StreamFixture input({0x80, 0x40});
  input.stream.exitBitMode();
  EXPECT_EQ(input.offset(), 0);
  input.stream.enterBitMode();
  input.stream.getBits(1);
  // A second enter must not start the byte again: bitsLeft stays 7 instead of returning to 8.
  input.stream.enterBitMode();
  EXPECT_EQ(input.stream.bitsLeft, 7);
}

TEST(JpegStream, ReadWordIsBigEndian) {
  StreamFixture input({0x01, 0x02});
  EXPECT_EQ(input.stream.readWord(), 258);
  EXPECT_FALSE(input.stream.hasMoreData());
}

TEST(JpegStream, EndOfInputInByteMode) {
  StreamFixture input({0x7E});
  EXPECT_TRUE(input.stream.hasMoreData());
  EXPECT_EQ(input.stream.readByte(), 0x7E);
  EXPECT_FALSE(input.stream.hasMoreData());
  uint8_t block[4] = {1, 2, 3, 4};
  // At the end readBlock reports 0 bytes while readByte throws, and neither moves the cursor.
  EXPECT_EQ(input.stream.readBlock(block, 4), 0);
  EXPECT_EQ(streamErrorText([&] { input.stream.readByte(); }), "Unexpected end of file");
  EXPECT_EQ(input.offset(), 1);
}

TEST(JpegStream, ShortBlockReadReturnsWhatThereWas) {
  StreamFixture input({1, 2, 3});
  uint8_t block[5] = {};
  EXPECT_EQ(input.stream.readBlock(block, 5), 3);
  EXPECT_EQ(block[2], 3);
  EXPECT_FALSE(input.stream.hasMoreData());
}

TEST(JpegStream, ShortWordReadsMissingBytesAsZero) {
  StreamFixture input({0x12});
  // Unlike readByte, readWord does not throw here: the missing low byte counts as 0.
  EXPECT_EQ(input.stream.readWord(), 0x1200);
}

// Every way a bit read can fail, with the text each operation gives.
struct BitFailure {
  const char* name;
  Bytes bytes;
  int32_t bitsFirst;  // bits read with getBits before the failing read
  bool failWithNextBit;
  const char* message;
};

class JpegStreamBitFailure : public testing::TestWithParam<BitFailure> {};

TEST_P(JpegStreamBitFailure, RaisesItsMessage) {
  const BitFailure& failure = GetParam();
  StreamFixture input(failure.bytes);
  input.stream.enterBitMode();
  if (failure.bitsFirst > 0) input.stream.getBits(failure.bitsFirst);
  const std::string text = streamErrorText([&] {
    if (failure.failWithNextBit) {
      input.stream.nextBit();
    } else {
      input.stream.getBits(4);
    }
  });
  EXPECT_EQ(text, failure.message);
  EXPECT_LE(input.stream.cursor, input.stream.limit);
}

// The wording depends on the operation. At a marker nextBit says Data and getBits says Stream; at
// a plain end nextBit says stream and getBits says file. An end right after 0xFF gives file for
// both. In EndGetBits two bits remain, so the request for four crosses the end.
INSTANTIATE_TEST_SUITE_P(
    Messages, JpegStreamBitFailure,
    testing::Values(
        BitFailure{"MarkerNextBit", {0xFF, 0xD0}, 8, true, "Invalid Marker in Compressed Data"},
        BitFailure{"MarkerGetBits", {0xFF, 0xD0}, 8, false, "Invalid Marker in Compressed Stream"},
        BitFailure{"EndAfterFfNextBit", {0xFF}, 8, true, "Unexpected end of file"},
        BitFailure{"EndAfterFfGetBits", {0xFF}, 8, false, "Unexpected end of file"},
        BitFailure{"EndNextBit", {0x12}, 8, true, "Unexpected end of stream"},
        BitFailure{"EndGetBits", {0x12}, 6, false, "Unexpected end of file"},
        BitFailure{"EndAfterStuffingNextBit", {0xFF, 0x00}, 8, true, "Unexpected end of stream"},
        BitFailure{"EmptyInputNextBit", {}, 0, true, "Unexpected end of stream"},
        BitFailure{"EmptyInputGetBits", {}, 0, false, "Unexpected end of file"}),
    [](const testing::TestParamInfo<BitFailure>& info) { return info.param.name; });

TEST(JpegStream, FailedBitReadsKeepFailingWithoutReadingPastTheEnd) {
  StreamFixture input({0x12});
  input.stream.enterBitMode();
  input.stream.getBits(8);
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_EQ(streamErrorText([&] { input.stream.nextBit(); }), "Unexpected end of stream");
  }
  EXPECT_EQ(input.stream.cursor, input.stream.limit);
}

TEST(JpegStream, ExitBitModeMessages) {
  StreamFixture marker({0xFF, 0xD9});
  marker.stream.enterBitMode();
  // exitBitMode has to look at the byte after 0xFF: here it is a marker code, and in the second
  // stream it does not exist.
  EXPECT_EQ(streamErrorText([&] { marker.stream.exitBitMode(); }),
            "Invalid Marker in Compressed Stream");
  StreamFixture ending({0xFF});
  ending.stream.enterBitMode();
  EXPECT_EQ(streamErrorText([&] { ending.stream.exitBitMode(); }), "Unexpected end of file");
}

TEST(JpegStream, BitModeAtTheEndExitsWithoutReading) {
  StreamFixture input({0x01});
  input.stream.readByte();
  // With the input used up there is no current byte to drop, so leaving bit mode keeps the cursor
  // at 1.
  input.stream.enterBitMode();
  input.stream.exitBitMode();
  EXPECT_EQ(input.offset(), 1);
  EXPECT_EQ(input.stream.bitsLeft, -1);
}

TEST(JpegStream, StreamErrorIsALogicError) {
  const JpegInputFileStream::StreamError error("text");
  // This binding compiles only while StreamError publicly derives from std::logic_error, so that a
  // handler for the base also catches it.
  const std::logic_error& base = error;
  EXPECT_STREQ(base.what(), "text");
}

}  // namespace
