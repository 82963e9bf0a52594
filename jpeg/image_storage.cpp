// Storage allocation whose failure ends the decode with a message.
#include "jpeg/image_storage.h"

#include "jpeg/jpeg_decoder.h"
#include "runtime/aligned_memory.h"

void* allocateImageStorage(uint32_t size) {
  void* block = AlignedAlloc(size, 16);
  if (block == nullptr) throw JpegDecoder::JpegError("Out of Memory");
  return block;
}
