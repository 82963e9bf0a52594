// Fixture builders for the decoder tests.
#include "tests/jpeg/jpeg_test_builders.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

// Builds JPEG fixtures byte by byte. JpegBuilder appends marker segments and computes their length
// fields, BitWriter packs Huffman codes and value bits into stuffed entropy data, and greyPicture
// joins the two into a whole image. A scan's bits must be written with the same tables that were
// put in its DHT segments. finish has to come last, as bits of an incomplete byte stay pending
// until then.
HuffmanDefinition flatTable(const Bytes& symbols) {
  HuffmanDefinition definition;
  // counts[i] is the number of codes of length i + 1, so index 3 means 4 bits. Codes are handed
  // out in order, which makes a symbol's position its code.
  definition.counts[3] = static_cast<uint8_t>(symbols.size());
  definition.symbols = symbols;
  return definition;
}

HuffmanDefinition flatDcTable() { return flatTable({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}); }

HuffmanDefinition standardLuminanceDcTable() {
  HuffmanDefinition definition;
  // The counts must add up to the number of symbols: 1 + 5 + 6 * 1 = 12.
  definition.counts = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
  definition.symbols = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  return definition;
}

JpegBuilder& JpegBuilder::raw(std::initializer_list<uint8_t> values) {
  bytes.insert(bytes.end(), values);
  return *this;
}

JpegBuilder& JpegBuilder::append(const Bytes& values) {
  bytes.insert(bytes.end(), values.begin(), values.end());
  return *this;
}

// High byte first, as JPEG stores its numbers: 400 becomes 0x01 0x90.
JpegBuilder& JpegBuilder::word(uint16_t value) {
  return raw({static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value & 0xFF)});
}

JpegBuilder& JpegBuilder::soi() { return raw({0xFF, 0xD8}); }

JpegBuilder& JpegBuilder::app0() {
  // The length 0x10 covers itself and the 14 bytes after it, ending in a 0 x 0 thumbnail.
  return raw({0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00,
              0x01, 0x00, 0x00});
}

JpegBuilder& JpegBuilder::start() { return soi().app0(); }

JpegBuilder& JpegBuilder::dqt(uint8_t index, uint8_t value) {
  // 67 is 2 length bytes, 1 index byte and 64 values. An index below 16 leaves the high nibble 0,
  // which marks 8-bit values.
  raw({0xFF, 0xDB}).word(67).raw({index});
  bytes.insert(bytes.end(), 64, value);
  return *this;
}

JpegBuilder& JpegBuilder::dht(uint8_t tableClass, uint8_t index,
                              const HuffmanDefinition& definition) {
  // Length field, class and index byte, 16 counts, then the symbols.
  raw({0xFF, 0xC4}).word(static_cast<uint16_t>(2 + 1 + 16 + definition.symbols.size()));
  raw({static_cast<uint8_t>((tableClass << 4) | index)});
  bytes.insert(bytes.end(), definition.counts.begin(), definition.counts.end());
  return append(definition.symbols);
}

JpegBuilder& JpegBuilder::sof(uint8_t marker, uint16_t width, uint16_t height,
                              const std::vector<FrameComponentFields>& components) {
  raw({0xFF, marker}).word(static_cast<uint16_t>(8 + 3 * components.size())).raw({8});
  // Height goes before width in the segment, the reverse of the parameters.
  word(height).word(width).raw({static_cast<uint8_t>(components.size())});
  for (const FrameComponentFields& c : components) {
    raw({c.id, static_cast<uint8_t>((c.hSampling << 4) | c.vSampling), c.quantTable});
  }
  return *this;
}

JpegBuilder& JpegBuilder::sos(const std::vector<ScanComponentFields>& components, uint8_t ss,
                              uint8_t se, uint8_t ah, uint8_t al) {
  raw({0xFF, 0xDA}).word(static_cast<uint16_t>(6 + 2 * components.size()));
  raw({static_cast<uint8_t>(components.size())});
  for (const ScanComponentFields& c : components) {
    raw({c.id, static_cast<uint8_t>((c.dcTable << 4) | c.acTable)});
  }
  return raw({ss, se, static_cast<uint8_t>((ah << 4) | al)});
}

JpegBuilder& JpegBuilder::dri(uint16_t interval) {
  return raw({0xFF, 0xDD}).word(4).word(interval);
}

// Numbers run from 0 to 7; 8 would already produce 0xD8, the SOI marker.
JpegBuilder& JpegBuilder::rst(uint8_t number) {
  return raw({0xFF, static_cast<uint8_t>(0xD0 + number)});
}

JpegBuilder& JpegBuilder::eoi() { return raw({0xFF, 0xD9}); }

// A count of 0 writes nothing, which the value 0 relies on as its size category is 0. Bits left
// over from a byte stay pending for the next call.
BitWriter& BitWriter::put(uint32_t value, int32_t count) {
  for (int32_t bit = count - 1; bit >= 0; --bit) {
    pending = (pending << 1) | ((value >> bit) & 1);
    if (++pendingCount == 8) {
      emit(static_cast<uint8_t>(pending));
      pending = 0;
      pendingCount = 0;
    }
  }
  return *this;
}

BitWriter& BitWriter::symbol(const HuffmanDefinition& flat, uint8_t value) {
  const auto found = std::find(flat.symbols.begin(), flat.symbols.end(), value);
  // Without this stop, a missing symbol in a 16-entry table would get position 16, whose low 4
  // bits are the code of the first symbol.
  if (found == flat.symbols.end()) throw std::invalid_argument("symbol not in the flat table");
  return put(static_cast<uint32_t>(found - flat.symbols.begin()), 4);
}

int32_t sizeCategory(int32_t value) {
  int32_t magnitude = std::abs(value);
  int32_t size = 0;
  while (magnitude != 0) {
    ++size;
    magnitude >>= 1;
  }
  return size;
}

BitWriter& BitWriter::magnitude(int32_t value) {
  const int32_t size = sizeCategory(value);
  // Negative values are shifted up so that their leading bit is 0: -5 has size 3 and becomes -5 +
  // 8 - 1 = 2, written 010, while 5 is written 101.
  const int32_t bits = value >= 0 ? value : value + (1 << size) - 1;
  return put(static_cast<uint32_t>(bits), size);
}

BitWriter& BitWriter::dcDifference(int32_t difference) {
  // In flatDcTable a size is its own code. That table stops at size 11, so the difference must
  // stay within -2047..2047.
  put(static_cast<uint32_t>(sizeCategory(difference)), 4);
  return magnitude(difference);
}

BitWriter& BitWriter::acCoefficient(const HuffmanDefinition& flat, int32_t run, int32_t value) {
  // Run 2 with value -3 has size 2, so the symbol is 0x22, followed by the bits 00. A pair that
  // the table lacks makes symbol throw.
  symbol(flat, static_cast<uint8_t>((run << 4) | sizeCategory(value)));
  return magnitude(value);
}

Bytes BitWriter::finish() {
  if (pendingCount > 0) put(0xFF, 8 - pendingCount);
  return bytes;
}

void BitWriter::emit(uint8_t byte) {
  bytes.push_back(byte);
  // A decoder would take a bare 0xFF in the data for the start of a marker.
  if (byte == 0xFF) bytes.push_back(0x00);
}

HuffmanDefinition flatAcTable() {
  // The order decides the codes: 0x00 is 0000 and 0xF0 is 0001. Sixteen symbols use up all the
  // 4-bit codes, so another one cannot be added.
  return flatTable({0x00, 0xF0, 0x01, 0x02, 0x03, 0x04, 0x05, 0x08, 0x11, 0x21, 0x22, 0xE1, 0xF1,
                    0x0A, 0x0F, 0x31});
}

JpegBuilder startWithTables() {
  JpegBuilder builder;
  builder.start().dqt(0, 1).dht(0, 0, flatDcTable()).dht(1, 0, flatAcTable());
  return builder;
}

Bytes greyPicture(uint16_t width, uint16_t height, const std::vector<int32_t>& blockDc) {
  JpegBuilder builder = startWithTables();
  builder.sof(0xC0, width, height, {{1, 1, 1, 0}}).sos({{1, 0, 0}});
  BitWriter bits;
  int32_t previous = 0;
  for (int32_t dc : blockDc) {
    // DC is coded as the difference from the previous block, so {80, -80} is written as 80 and
    // -160. Symbol 0x00 ends the block with no AC terms. The caller must give as many values as
    // the picture has blocks, since the count is not checked.
    bits.dcDifference(dc - previous).symbol(flatAcTable(), 0x00);
    previous = dc;
  }
  return builder.append(bits.finish()).eoi().bytes;
}
