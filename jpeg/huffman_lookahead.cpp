// Lookahead tables and the canonical search on a bit window.
#include "jpeg/huffman_lookahead.h"

#include "jpeg/jpeg_tables.h"

namespace {

constexpr int32_t kMaxCodeLength = 16;
constexpr int32_t kWindowBits = 32;

}  // namespace

// The steps of decode: the first minLength bits, then one more bit per length until the
// code is not above the length's largest code.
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

// A code of at most kLookaheadBits bits is found from those bits alone, whatever follows.
void buildHuffmanLookahead(JpegHuffmanTable& table) {
  for (uint32_t prefix = 0; prefix < (1u << kLookaheadBits); ++prefix) {
    const PrefixCode code = decodePrefix(table, prefix << (kWindowBits - kLookaheadBits));
    const bool isShort = code.length > 0 && code.length <= kLookaheadBits;
    table.lookahead.entries[prefix] =
        isShort ? static_cast<uint16_t>((code.length << 8) | code.symbol) : 0;
  }
}
