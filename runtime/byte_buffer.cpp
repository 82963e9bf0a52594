/*
 * Ends a byte run's life: the destructor can repeat Release harmlessly, because data is null by
 * then and free ignores null.
 */
#include "runtime/byte_buffer.h"

#include <cstdlib>

ByteBuffer::ByteBuffer(const uint8_t* bytes, uint32_t size)
    : data(bytes), length(size), capacity(size), sizeLimit(kSizeLimit), borrowed(true) {}

ByteBuffer::~ByteBuffer() { Release(); }

void ByteBuffer::Release() {
  if (borrowed) return;
  std::free(const_cast<uint8_t*>(data));
  data = nullptr;
  length = 0;
  capacity = 0;
}
