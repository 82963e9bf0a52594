// A Huffman table from a DHT segment: its canonical codes and its lookahead.
#include "jpeg/huffman_decoding.h"
#include "jpeg/jpeg_errors.h"

int32_t JpegHuffmanTable::read(JpegInputFileStream& stream) {
  uint8_t counts[kMaxCodeLength];
  int32_t symbolCount = 0;
  for (uint8_t& count : counts) {
    count = stream.readByte();
    symbolCount += count;
  }
  if (symbolCount > 256) throw JpegBadStream("Huffman count > 256");
  for (int32_t i = 0; i < symbolCount; ++i) values[i] = stream.readByte();
  buildDecodingFields(counts);
  buildLookahead();
  defined = true;
  return kMaxCodeLength + symbolCount;
}

// Canonical codes: counting up within a length, doubled at each step to a longer length.
// Codes are kept in 32 bits, so over-subscribed counts give codes beyond the length's range
// instead of wrapping; every code that decode can match then indexes a symbol of its own
// length, inside values.
void JpegHuffmanTable::buildDecodingFields(const uint8_t counts[kMaxCodeLength]) {
  int32_t code = 0;
  int32_t symbol = 0;
  minLength = 0;
  for (int32_t length = 1; length <= kMaxCodeLength; ++length) {
    const int32_t count = counts[length - 1];
    if (count == 0) {
      maxCode[length - 1] = -1;
      minCode[length - 1] = 257;
      valueIndex[length - 1] = 0;
    } else {
      if (minLength == 0) minLength = length;
      valueIndex[length - 1] = static_cast<uint8_t>(symbol);
      minCode[length - 1] = code;
      code += count;
      symbol += count;
      maxCode[length - 1] = code - 1;
    }
    code <<= 1;
  }
}

// A code of at most kLookaheadBits bits is found from those bits alone, whatever follows.
void JpegHuffmanTable::buildLookahead() {
  for (uint32_t prefix = 0; prefix < (1u << kLookaheadBits); ++prefix) {
    const PrefixCode code = decodePrefix(*this, prefix << (32 - kLookaheadBits));
    const bool isShort = code.length > 0 && code.length <= kLookaheadBits;
    lookahead[prefix] = isShort ? static_cast<uint16_t>((code.length << 8) | code.symbol) : 0;
  }
}
