// Byte and bit reads over an in-memory JPEG stream.
#include "jpeg/jpeg_input_file_stream.h"

#include "runtime/byte_buffer.h"
#include "runtime/cpu_routines.h"

// The texts each bit operation reports when it cannot step to the next entropy byte.
struct JpegInputFileStream::BitMessages {
  const char* endAfterFill;   // input ends right after a 0xFF
  const char* endAtNextByte;  // input ends where the next byte should be
  const char* marker;         // 0xFF followed by anything but the stuffed 0x00
};

namespace {

constexpr const char* kMarkerInStream = "Invalid Marker in Compressed Stream";

const JpegInputFileStream::BitMessages kNextBitMessages = {
    kUnexpectedEndOfFile, "Unexpected end of stream", "Invalid Marker in Compressed Data"};
const JpegInputFileStream::BitMessages kGetBitsMessages = {kUnexpectedEndOfFile,
                                                           kUnexpectedEndOfFile, kMarkerInStream};

constexpr uint32_t kLowMask[9] = {0x00, 0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF};
constexpr uint32_t kHighMask[9] = {0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF};

}  // namespace

void JpegInputFileStream::attach(const ByteBuffer& source) {
  cursor = source.data;
  limit = source.data + source.length;
}

uint8_t JpegInputFileStream::readByte() {
  if (cursor == limit) throw StreamError(kUnexpectedEndOfFile);
  return *cursor++;
}

uint16_t JpegInputFileStream::readWord() {
  uint8_t bytes[2] = {0, 0};
  readBlock(bytes, 2);
  return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

int32_t JpegInputFileStream::readBlock(void* destination, int32_t count) {
  const int32_t available = static_cast<int32_t>(limit - cursor);
  const int32_t copied = count < available ? count : available;
  if (copied <= 0) return 0;
  CopyBlock(destination, cursor, static_cast<uint32_t>(copied));
  cursor += copied;
  return copied;
}

// At the end of the input there is no current byte: bitsLeft 0 makes the first bit read
// step forward, which reports the end.
void JpegInputFileStream::enterBitMode() {
  if (bitsLeft >= 0) return;
  bitsLeft = cursor < limit ? 8 : 0;
}

// Steps from the used-up current byte to the next one, skipping the 0x00 stuffed after 0xFF.
void JpegInputFileStream::advance(const BitMessages& messages) {
  if (cursor == limit) throw StreamError(messages.endAtNextByte);
  if (*cursor == 0xFF) {
    if (cursor + 1 == limit) throw StreamError(messages.endAfterFill);
    if (cursor[1] != 0x00) throw StreamError(messages.marker);
    ++cursor;
  }
  ++cursor;
  if (cursor == limit) throw StreamError(messages.endAtNextByte);
  bitsLeft = 8;
}

bool JpegInputFileStream::nextBit() {
  if (bitsLeft == 0) advance(kNextBitMessages);
  --bitsLeft;
  return ((*cursor >> bitsLeft) & 1) != 0;
}

int32_t JpegInputFileStream::getBits(int32_t count) {
  if (count == 0) return 0;
  if (count <= bitsLeft) {
    bitsLeft -= count;
    return static_cast<int32_t>((uint32_t{*cursor} >> bitsLeft) & kLowMask[count]);
  }
  uint32_t result = 0;
  if (bitsLeft > 0) {
    result = (*cursor & kLowMask[bitsLeft]) << (count - bitsLeft);
    count -= bitsLeft;
  }
  while (count > 0) {
    advance(kGetBitsMessages);
    if (count >= 8) {
      count -= 8;
      result |= uint32_t{*cursor} << count;
      bitsLeft = 0;
    } else {
      result |= (*cursor & kHighMask[count]) >> (8 - count);
      bitsLeft = 8 - count;
      count = 0;
    }
  }
  return static_cast<int32_t>(result);
}

// Drops the rest of the current byte (and the 0x00 stuffed after a 0xFF); the cursor then
// rests on the first byte after the entropy-coded data.
void JpegInputFileStream::exitBitMode() {
  if (bitsLeft < 0) return;
  bitsLeft = -1;
  if (cursor == limit) return;
  if (*cursor++ != 0xFF) return;
  if (cursor == limit) throw StreamError(kUnexpectedEndOfFile);
  if (*cursor != 0x00) throw StreamError(kMarkerInStream);
  ++cursor;
}
