#pragma once
// Huffman decoding from bits already at hand: a table for the short codes, built with the
// DHT segment, and the canonical search for the longer ones. Both give exactly the symbol
// and code length that JpegHuffmanTable::decode reads from the stream.

#include <cstdint>

class JpegHuffmanTable;

constexpr int32_t kLookaheadBits = 9;

// Per kLookaheadBits-bit prefix of the data: the code length (1 to kLookaheadBits) times 256
// plus the symbol, or 0 when the code at the front is longer (or matches nothing).
struct HuffmanLookahead {
  uint16_t entries[1 << kLookaheadBits] = {};
};

// A code found at the front of a bit window; length 0 when decode would fail with
// "Bad Huffman Code Length" (no code within 16 bits, or a table without codes).
struct PrefixCode {
  int32_t length;
  uint8_t symbol;
};

// Decodes the code at the front of window (the next 32 bits, most significant first).
PrefixCode decodePrefix(const JpegHuffmanTable& table, uint32_t window);

// Fills the table's lookahead from its decoding fields.
void buildHuffmanLookahead(JpegHuffmanTable& table);
