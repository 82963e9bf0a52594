// DHT and DQT segments: each loads one or more table slots.
#include "jpeg/jpeg_decoder.h"

// The loop ends when the length is used up; a length that does not match the tables
// exactly is not reported.
void JpegDecoder::readHuffmanTables(JpegInputFileStream& stream) {
  int32_t remaining = stream.readWord() - 2;
  while (remaining > 0) {
    const uint8_t classAndIndex = stream.readByte();
    remaining -= 1;
    const int32_t index = classAndIndex & 0x0F;
    if (index >= kTableSlots) throw JpegBadStream("Huffman Table Index outside range [0..3]");
    JpegHuffmanTable& table = (classAndIndex >> 4) == 0 ? dcTables[index] : acTables[index];
    remaining -= table.read(stream);
  }
}

void JpegDecoder::readQuantizationTables(JpegInputFileStream& stream) {
  int32_t remaining = stream.readWord() - 2;
  while (remaining > 0) {
    const uint8_t precisionAndIndex = stream.readByte();
    remaining -= 1;
    const int32_t index = precisionAndIndex & 0x0F;
    if (index >= kTableSlots) throw JpegBadStream("Quantization Table Index Too Large");
    quantTables[index].read(stream, precisionAndIndex >> 4);
    remaining -= 64;
  }
}
