// Decoding one symbol: the stream's bit by bit search, the same search on a bit window for
// codes longer than the lookahead, and the fast reader's hand-overs to the stream.
#include "jpeg/huffman_decoding.h"

#include "jpeg/jpeg_errors.h"

namespace {

constexpr int32_t kWindowBits = 32;
constexpr const char* kBadCodeLength = "Bad Huffman Code Length";

const uint8_t* findFill(const uint8_t* from, const uint8_t* limit) {
  if (from == limit) return limit;
  const void* found = std::memchr(from, 0xFF, static_cast<size_t>(limit - from));
  return found != nullptr ? static_cast<const uint8_t*>(found) : limit;
}

}  // namespace

// The first minLength bits, then one more bit per length until the code is not above the
// length's largest code.
uint8_t JpegHuffmanTable::decode(JpegInputFileStream& stream) const {
  if (minLength == 0) throw JpegBadStream(kBadCodeLength);
  int32_t length = minLength;
  int32_t code = stream.getBits(length);
  while (code > maxCode[length - 1]) {
    if (length == kMaxCodeLength) throw JpegBadStream(kBadCodeLength);
    code = 2 * code + (stream.nextBit() ? 1 : 0);
    ++length;
  }
  return values[valueIndex[length - 1] + code - minCode[length - 1]];
}

PrefixCode decodePrefix(const JpegHuffmanTable& table, uint32_t window) {
  if (table.minLength == 0) return {0, 0};
  int32_t length = table.minLength;
  int32_t code = static_cast<int32_t>(window >> (kWindowBits - length));
  while (code > table.maxCode[length - 1]) {
    if (length == kMaxCodeLength) return {0, 0};
    ++length;
    code = static_cast<int32_t>(window >> (kWindowBits - length));
  }
  return {length, table.values[table.valueIndex[length - 1] + code - table.minCode[length - 1]]};
}

FastBitReader::FastBitReader(JpegInputFileStream& source)
    : stream(source),
      cursor(source.cursor),
      bitsLeft(source.bitsLeft),
      nextFill(findFill(source.cursor, source.limit)) {}

// The stream's reads step over a 0xFF only together with what follows it, so a cursor at or
// before the known 0xFF still has it as the first one ahead.
void FastBitReader::load() {
  cursor = stream.cursor;
  bitsLeft = stream.bitsLeft;
  if (cursor > nextFill) nextFill = findFill(cursor, stream.limit);
}

// decode reads at most 16 bits, all of them inside the window, before it fails.
void FastBitReader::failBadCode() { throw JpegBadStream(kBadCodeLength); }

uint8_t FastBitReader::decodeLongCode(const JpegHuffmanTable& table, uint64_t bits) {
  const PrefixCode code = decodePrefix(table, static_cast<uint32_t>(bits >> 32));
  if (code.length == 0) failBadCode();
  consume(static_cast<uint32_t>(code.length));
  return code.symbol;
}

uint8_t FastBitReader::decodeByStream(const JpegHuffmanTable& table) {
  store();
  const uint8_t symbol = table.decode(stream);
  load();
  return symbol;
}

int32_t FastBitReader::getBitsByStream(int32_t count) {
  store();
  const int32_t value = stream.getBits(count);
  load();
  return value;
}

bool FastBitReader::nextBitByStream() {
  store();
  const bool bit = stream.nextBit();
  load();
  return bit;
}
