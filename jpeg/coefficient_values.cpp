// DC differences, the value that both sequential and progressive DC decoding start from.
#include "jpeg/coefficient_values.h"

#include "jpeg/huffman_decoding.h"
#include "jpeg/jpeg_errors.h"

int32_t decodeDcDifference(const JpegHuffmanTable& table, JpegInputFileStream& stream) {
  const int32_t size = table.decode(stream);
  if (size > kMaxDcDifferenceSize) {
    throw JpegBadStream("DC Difference Size out of Range");
  }
  return extendValue(stream.getBits(size), size);
}
