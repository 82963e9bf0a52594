// The fast bit reader's hand-overs to the stream, and its codes longer than the lookahead.
#include "jpeg/fast_bit_reader.h"

#include "jpeg/jpeg_decoder.h"

namespace {

const uint8_t* findFill(const uint8_t* from, const uint8_t* limit) {
  if (from == limit) return limit;
  const void* found = std::memchr(from, 0xFF, static_cast<size_t>(limit - from));
  return found != nullptr ? static_cast<const uint8_t*>(found) : limit;
}

}  // namespace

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
void FastBitReader::failBadCode() { throw JpegDecoder::JpegBadStream("Bad Huffman Code Length"); }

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
