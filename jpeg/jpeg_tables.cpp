// Huffman and quantization tables: loading from DHT/DQT segments, symbol decoding, multipliers.
#include "jpeg/jpeg_tables.h"

#include <cmath>

#include "jpeg/jpeg_decoder.h"
#include "jpeg/jpeg_input_file_stream.h"
#include "runtime/cpu_routines.h"

namespace {

constexpr int32_t kMaxCodeLength = 16;

std::array<float, 64> makePrescale() {
  const double pi = std::acos(-1.0);
  double a[8];
  a[0] = 1.0;
  for (int k = 1; k < 8; ++k) a[k] = std::sqrt(2.0) * std::cos(k * pi / 16.0);
  std::array<float, 64> scale{};
  for (int v = 0; v < 8; ++v) {
    for (int u = 0; u < 8; ++u) scale[8 * v + u] = static_cast<float>(1.0 / (8.0 * a[v] * a[u]));
  }
  return scale;
}

}  // namespace

const std::array<float, 64> prescale = makePrescale();

int32_t JpegHuffmanTable::read(JpegInputFileStream& stream) {
  uint8_t counts[kMaxCodeLength];
  int32_t symbolCount = 0;
  for (uint8_t& count : counts) {
    count = stream.readByte();
    symbolCount += count;
  }
  if (symbolCount > 256) throw JpegDecoder::JpegBadStream("Huffman count > 256");
  for (int32_t i = 0; i < symbolCount; ++i) values[i] = stream.readByte();
  buildDecodingFields(counts);
  buildHuffmanLookahead(*this);
  defined = true;
  return kMaxCodeLength + symbolCount;
}

// Canonical codes: counting up within a length, doubled at each step to a longer length.
// Codes are kept in 32 bits, so over-subscribed counts give codes beyond the length's range
// instead of wrapping; every code that decode can match then indexes a symbol of its own
// length, inside values.
void JpegHuffmanTable::buildDecodingFields(const uint8_t counts[16]) {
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

uint8_t JpegHuffmanTable::decode(JpegInputFileStream& stream) const {
  if (minLength == 0) throw JpegDecoder::JpegBadStream("Bad Huffman Code Length");
  int32_t length = minLength;
  int32_t code = stream.getBits(length);
  while (code > maxCode[length - 1]) {
    if (length == kMaxCodeLength) throw JpegDecoder::JpegBadStream("Bad Huffman Code Length");
    code = 2 * code + (stream.nextBit() ? 1 : 0);
    ++length;
  }
  return values[valueIndex[length - 1] + code - minCode[length - 1]];
}

JpegQuantTable::JpegQuantTable() { ZeroBlock(values, sizeof values); }

void JpegQuantTable::read(JpegInputFileStream& stream, int32_t precision) {
  if (precision == 1) throw JpegDecoder::JpegBadStream("Only 8-bit Data is Supported");
  if (precision != 0) throw JpegDecoder::JpegBadStream("Invalid Quantization Table Precision");
  for (uint16_t& value : values) {
    value = stream.readByte();
    if (value == 0) throw JpegDecoder::JpegBadStream("Zero value in quantization table");
  }
  for (int32_t position = 0; position < 64; ++position) {
    const float quantizer = values[naturalToZigzag[position]];
    multipliers[position] = quantizer * prescale[position];
  }
  defined = true;
}
