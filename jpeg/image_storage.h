#pragma once
// 16-byte aligned blocks for coefficient, sample and plane storage.

#include <cstdint>

// A block of size bytes from AlignedAlloc; throws JpegDecoder::JpegError when the heap is
// exhausted.
void* allocateImageStorage(uint32_t size);
