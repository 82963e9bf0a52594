#pragma once
// The decoder's byte source: byte reads for segments, bit reads for entropy-coded data.

#include <cstdint>
#include <stdexcept>

class ByteBuffer;

// The text of a read past the end of the input, in byte mode and in bit mode alike.
inline constexpr const char* kUnexpectedEndOfFile = "Unexpected end of file";

// A stream over bytes held in memory. Byte mode serves markers and segment headers; bit mode
// serves entropy-coded data with byte stuffing removed and markers detected.
class JpegInputFileStream {
 public:
  class StreamError : public std::logic_error {
   public:
    using std::logic_error::logic_error;
  };

  // Reads the buffer's bytes from the first on; the buffer must outlive the reads.
  void attach(const ByteBuffer& source);

  // False once every byte has been consumed.
  bool hasMoreData() const { return cursor < limit; }
  // Throws StreamError when no byte is left.
  uint8_t readByte();
  // Two bytes, big-endian; a missing byte reads as 0.
  uint16_t readWord();
  // Copies up to count bytes; returns how many there were.
  int32_t readBlock(void* destination, int32_t count);

  void enterBitMode();
  bool nextBit();
  // The next count bits (at most 16), most significant first.
  int32_t getBits(int32_t count);
  void exitBitMode();

  // Byte mode: the next byte. Bit mode: the byte whose bits are being consumed.
  const uint8_t* cursor = nullptr;
  // One past the last byte.
  const uint8_t* limit = nullptr;
  // -1 in byte mode; in bit mode the unread bits (0 to 8) of the byte at cursor.
  int32_t bitsLeft = -1;

  struct BitMessages;

 private:
  void advance(const BitMessages& messages);
};
