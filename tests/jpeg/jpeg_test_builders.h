#pragma once
// Small builders for hand-made JPEG fixtures: segments, Huffman tables with 4-bit codes,
// and entropy-coded bits with byte stuffing.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A Huffman table as a DHT segment carries it.
struct HuffmanDefinition {
  std::array<uint8_t, 16> counts{};
  Bytes symbols;
};

// Up to 16 symbols, each with a 4-bit code equal to its position in the list.
HuffmanDefinition flatTable(const Bytes& symbols);
// DC sizes 0 to 11 with 4-bit codes: the code of size s is s.
HuffmanDefinition flatDcTable();
// The luminance DC table of ITU-T T.81 Annex K.
HuffmanDefinition standardLuminanceDcTable();

struct FrameComponentFields {
  uint8_t id;
  uint8_t hSampling;
  uint8_t vSampling;
  uint8_t quantTable;
};

struct ScanComponentFields {
  uint8_t id;
  uint8_t dcTable;
  uint8_t acTable;
};

// Appends segments to a byte string.
class JpegBuilder {
 public:
  JpegBuilder& raw(std::initializer_list<uint8_t> values);
  JpegBuilder& append(const Bytes& values);
  JpegBuilder& word(uint16_t value);
  JpegBuilder& soi();
  JpegBuilder& app0();
  // SOI and APP0.
  JpegBuilder& start();
  // One table with all 64 values equal.
  JpegBuilder& dqt(uint8_t index, uint8_t value);
  // One table; tableClass 0 is DC.
  JpegBuilder& dht(uint8_t tableClass, uint8_t index, const HuffmanDefinition& definition);
  JpegBuilder& sof(uint8_t marker, uint16_t width, uint16_t height,
                   const std::vector<FrameComponentFields>& components);
  JpegBuilder& sos(const std::vector<ScanComponentFields>& components, uint8_t ss = 0,
                   uint8_t se = 63, uint8_t ah = 0, uint8_t al = 0);
  JpegBuilder& dri(uint16_t interval);
  JpegBuilder& rst(uint8_t number);
  JpegBuilder& eoi();

  Bytes bytes;
};

// Writes bits most significant first; 0xFF data bytes are followed by a stuffed 0x00, and
// the last byte is padded with 1 bits.
class BitWriter {
 public:
  BitWriter& put(uint32_t value, int32_t count);
  // The 4-bit code of symbol in a flat table.
  BitWriter& symbol(const HuffmanDefinition& flat, uint8_t value);
  // A DC difference with flatDcTable: size code, then the value's bits.
  BitWriter& dcDifference(int32_t difference);
  // An AC coefficient with run r in a flat AC table that has symbol (r << 4) | size.
  BitWriter& acCoefficient(const HuffmanDefinition& flat, int32_t run, int32_t value);
  // The bits of value in its size category (the inverse of EXTEND).
  BitWriter& magnitude(int32_t value);
  Bytes finish();

 private:
  void emit(uint8_t byte);
  Bytes bytes;
  uint32_t pending = 0;
  int32_t pendingCount = 0;
};

// Size category of a coefficient value: the bit length of its magnitude.
int32_t sizeCategory(int32_t value);

// AC symbols of the flat AC table the fixtures use: EOB, ZRL and a few run/size pairs.
HuffmanDefinition flatAcTable();

// SOI, APP0, quantization table 0 of ones, and flat DC and AC tables in slots 0.
JpegBuilder startWithTables();

// A grey baseline picture of whole 8 x 8 blocks, each block flat with the given DC
// coefficient (its samples are 128 + dc / 8); blocks in raster order.
Bytes greyPicture(uint16_t width, uint16_t height, const std::vector<int32_t>& blockDc);
