#pragma once
// A run of bytes with its length; in this system a borrowed view of resource bytes.

#include <cstdint>

class ByteBuffer {
 public:
  // Upper bound for the capacity of a buffer that owns its bytes.
  static constexpr uint32_t kSizeLimit = 0xF00000;

  // A view: the bytes stay with their owner and are never freed here.
  ByteBuffer(const uint8_t* bytes, uint32_t size);
  ~ByteBuffer();
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  // Frees owned bytes (C runtime heap) and empties the buffer; does nothing for a view.
  void Release();

  const uint8_t* data;
  uint32_t length;
  uint32_t capacity;
  uint32_t sizeLimit;
  bool borrowed;
};
