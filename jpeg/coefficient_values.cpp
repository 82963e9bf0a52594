// DC differences, the value that both sequential and progressive DC decoding start from.
#include "jpeg/coefficient_values.h"

#include "jpeg/jpeg_decoder.h"

namespace {

// The largest DC difference size whose bits a reader can take in one read.
constexpr int32_t kMaxDcDifferenceSize = 16;

}  // namespace

int32_t decodeDcDifference(const JpegHuffmanTable& table, JpegInputFileStream& stream) {
  const int32_t size = table.decode(stream);
  if (size > kMaxDcDifferenceSize) {
    throw JpegDecoder::JpegBadStream("DC Difference Size out of Range");
  }
  return extendValue(stream.getBits(size), size);
}
