#pragma once
// Huffman decoding: a DHT table's canonical codes with a lookahead table for the short ones,
// and the two readers that decode with them. The stream's own reads (JpegHuffmanTable::decode)
// go bit by bit; the FastBitReader takes bits from a 64-bit window while the eight bytes ahead
// lie inside the input and hold no 0xFF, and hands the read to the stream otherwise (a
// stuffed byte, a marker, the end of the data). Both read the same symbols, leave the stream
// at the same place and report the same failures.

#include <cstdint>
#include <cstring>

#include "jpeg/jpeg_input_file_stream.h"

// The longest code a DHT segment defines.
constexpr int32_t kMaxCodeLength = 16;
// Codes of at most this many bits are found by one lookup.
constexpr int32_t kLookaheadBits = 9;

class JpegHuffmanTable {
 public:
  // Loads one table from a DHT segment; returns the bytes consumed (16 + symbol count).
  int32_t read(JpegInputFileStream& stream);
  // Decodes one symbol from the stream, which is in bit mode.
  uint8_t decode(JpegInputFileStream& stream) const;
  bool isDefined() const { return defined; }

  // Per code length L = 1..16 at entry L - 1; -1 and 257 where a length has no codes.
  int32_t maxCode[kMaxCodeLength] = {};
  int32_t minCode[kMaxCodeLength] = {};
  uint8_t valueIndex[kMaxCodeLength] = {};
  uint8_t values[256] = {};
  bool defined = false;
  // Shortest code length that has codes; 0 while the table has no codes at all.
  int32_t minLength = 0;
  // Per kLookaheadBits-bit prefix of the data: the code length (1 to kLookaheadBits) times
  // 256 plus the symbol, or 0 when the code at the front is longer (or matches nothing).
  uint16_t lookahead[1 << kLookaheadBits] = {};

 private:
  void buildDecodingFields(const uint8_t counts[kMaxCodeLength]);
  void buildLookahead();
};

// A code found at the front of a bit window; length 0 when decode would fail with
// "Bad Huffman Code Length" (no code within 16 bits, or a table without codes).
struct PrefixCode {
  int32_t length;
  uint8_t symbol;
};

// The code at the front of window (the next 32 bits, most significant first), found by the
// steps of JpegHuffmanTable::decode.
PrefixCode decodePrefix(const JpegHuffmanTable& table, uint32_t window);

// Bit reads for the scan decoders' fast paths, each one the same as the stream's read of the
// same name.
class FastBitReader {
 public:
  // Takes over the stream's position; the stream must be in bit mode.
  explicit FastBitReader(JpegInputFileStream& source);

  // Hands the position back to the stream, before the stream reads by itself.
  void store() {
    stream.cursor = cursor;
    stream.bitsLeft = bitsLeft;
  }
  // Takes the position over again after the stream has read.
  void load();

  // JpegHuffmanTable::decode.
  uint8_t decode(const JpegHuffmanTable& table) {
    if (!windowIsClear()) return decodeByStream(table);
    const uint64_t bits = window();
    const uint16_t entry = table.lookahead[bits >> (64 - kLookaheadBits)];
    if (entry == 0) return decodeLongCode(table, bits);
    consume(entry >> 8);
    return static_cast<uint8_t>(entry);
  }

  // decode, then getBits of the symbol's low four bits (an AC symbol's size) taken from the
  // same window. Near a stuffed byte, a marker or the end only the symbol is read and value
  // is -1: the caller reads the bits when its checks have passed, as the stream's reads
  // would meet a failure there only then.
  uint8_t decodeWithValue(const JpegHuffmanTable& table, int32_t& value) {
    if (!windowIsClear()) {
      value = -1;
      return decodeByStream(table);
    }
    const uint64_t bits = window();
    const uint16_t entry = table.lookahead[bits >> (64 - kLookaheadBits)];
    PrefixCode code{entry >> 8, static_cast<uint8_t>(entry)};
    if (entry == 0) {
      code = decodePrefix(table, static_cast<uint32_t>(bits >> 32));
      if (code.length == 0) failBadCode();
    }
    const uint32_t size = code.symbol & 0x0F;
    const auto length = static_cast<uint32_t>(code.length);
    value = size == 0 ? 0 : static_cast<int32_t>((bits << length) >> (64 - size));
    consume(length + size);
    return code.symbol;
  }

  // JpegInputFileStream::getBits, count from 0 to 16.
  int32_t getBits(int32_t count) {
    if (count == 0) return 0;
    if (!windowIsClear()) return getBitsByStream(count);
    const auto value = static_cast<int32_t>(window() >> (64 - count));
    consume(static_cast<uint32_t>(count));
    return value;
  }

  // count (1 to 32) successive nextBit reads at once, the first in the highest bit of value;
  // false, reading nothing, when they might meet a stuffed byte, a marker or the end.
  bool takeBits(int32_t count, uint32_t& value) {
    if (!windowIsClear()) return false;
    value = static_cast<uint32_t>(window() >> (64 - count));
    consume(static_cast<uint32_t>(count));
    return true;
  }

  // JpegInputFileStream::nextBit.
  bool nextBit() {
    if (bitsLeft == 0) {
      if (!windowIsClear()) return nextBitByStream();
      ++cursor;
      bitsLeft = 8;
    }
    --bitsLeft;
    return ((*cursor >> bitsLeft) & 1) != 0;
  }

 private:
  // The eight bytes from the cursor on are inside the input and none is 0xFF.
  bool windowIsClear() const { return nextFill - cursor >= 8; }

  // The unread bits from the cursor on, most significant first; at least 56 are valid.
  uint64_t window() const {
    uint64_t bytes = 0;
    std::memcpy(&bytes, cursor, sizeof bytes);
    return __builtin_bswap64(bytes) << (8 - bitsLeft);
  }

  // Steps over count bits (1 to 48) of a clear window, leaving the position in the form the
  // stream's reads leave it: a used-up byte stays current until the next read.
  void consume(uint32_t count) {
    const uint32_t usedInCurrent = static_cast<uint32_t>(8 - bitsLeft) + count - 1;
    cursor += usedInCurrent >> 3;
    bitsLeft = static_cast<int32_t>(7 - (usedInCurrent & 7));
  }

  uint8_t decodeLongCode(const JpegHuffmanTable& table, uint64_t bits);
  uint8_t decodeByStream(const JpegHuffmanTable& table);
  [[noreturn]] static void failBadCode();
  int32_t getBitsByStream(int32_t count);
  bool nextBitByStream();

  JpegInputFileStream& stream;
  const uint8_t* cursor;
  int32_t bitsLeft;
  // The first 0xFF at or after the cursor, or the end of the input.
  const uint8_t* nextFill;
};
