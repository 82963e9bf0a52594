#pragma once
// 16-byte aligned blocks for coefficient, sample and plane storage. A decoder keeps the
// blocks of its last image for the next one: a decoder that decodes picture after picture
// then neither returns its storage to the system nor has it faulted in again page by page.

#include <cstdint>

// A block of at least size bytes: one kept by the current decoder (see ImageStorageScope)
// of at most about twice the size, or a new one from AlignedAlloc, made after the decoder's
// kept blocks have been freed; throws JpegError when the heap is exhausted. Its
// contents are undefined.
void* allocateImageStorage(uint32_t size);

// Gives a block back: the current decoder keeps it; without one it is freed. Blocks that did
// not come from allocateImageStorage (from AlignedAlloc directly) are freed; null is ignored.
void releaseImageStorage(void* block);

// The storage kept by one decoder; freed with it.
class ImageStorageUser {
 public:
  ImageStorageUser() = default;
  ~ImageStorageUser();
  ImageStorageUser(const ImageStorageUser&) = delete;
  ImageStorageUser& operator=(const ImageStorageUser&) = delete;
};

// Makes the user the current decoder on this thread for one image: its kept blocks serve
// the image's requests first, and the blocks that the image does not reuse are freed at the
// end of the scope, so that only the last image's storage stays kept.
class ImageStorageScope {
 public:
  explicit ImageStorageScope(ImageStorageUser& user);
  ~ImageStorageScope();
  ImageStorageScope(const ImageStorageScope&) = delete;
  ImageStorageScope& operator=(const ImageStorageScope&) = delete;

 private:
  ImageStorageUser* previous;
};
