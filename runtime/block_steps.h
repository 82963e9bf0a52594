#pragma once
// Scalar steps shared by the block routine variants: the byte-wise alignment prologue,
// the tail and the source prefetch.

#include <xmmintrin.h>

#include <cstdint>
#include <cstring>

// Copies below this many bytes skip alignment and blocks; it is also the copy block size.
constexpr uint32_t kCopyBlockBytes = 64;
// Zero-fills below this many bytes are done byte by byte; it is also the fill block size.
constexpr uint32_t kZeroBlockBytes = 32;
// Zero-fill aligns the destination to this many bytes in every variant.
constexpr uint32_t kZeroAlignment = 16;
// How far ahead of the current copy block the source is prefetched.
constexpr uint32_t kPrefetchDistance = 320;

// Bytes from p up to the next multiple of alignment (a power of two); 0 when aligned.
inline uint32_t BytesToAlignment(const void* p, uint32_t alignment) {
  return static_cast<uint32_t>(-reinterpret_cast<uintptr_t>(p) & (alignment - 1));
}

inline bool IsAligned(const void* p, uint32_t alignment) {
  return (reinterpret_cast<uintptr_t>(p) & (alignment - 1)) == 0;
}

// Copies count single bytes and advances both pointers past them.
inline void CopyBytes(uint8_t*& destination, const uint8_t*& source, uint32_t count) {
  for (; count != 0; --count) *destination++ = *source++;
}

// Sets count single bytes to zero and advances the pointer past them.
inline void ZeroBytes(uint8_t*& destination, uint32_t count) {
  for (; count != 0; --count) *destination++ = 0;
}

// The last step of every copy: 32-bit words, then a 16-bit word and a byte as needed;
// fewer than four bytes go one at a time.
inline void CopyTail(uint8_t* destination, const uint8_t* source, uint32_t rest) {
  if (rest <= 3) {
    CopyBytes(destination, source, rest);
    return;
  }
  for (uint32_t words = rest / 4; words != 0; --words, destination += 4, source += 4) {
    std::memcpy(destination, source, 4);
  }
  if (rest & 2) {
    std::memcpy(destination, source, 2);
    destination += 2;
    source += 2;
  }
  if (rest & 1) *destination = *source;
}

// Address distance bytes past p, for prefetching; prefetch never faults, so it may lie
// beyond the source block.
inline const char* AddressAhead(const void* p, uint32_t distance) {
  return reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(p) + distance);
}

// Fetches the first five cache lines of a copy's source without polluting the caches.
__attribute__((target("sse"))) inline void PrefetchSourceStart(const void* source) {
  for (uint32_t distance = 0; distance <= 256; distance += 64) {
    _mm_prefetch(AddressAhead(source, distance), _MM_HINT_NTA);
  }
}

__attribute__((target("sse"))) inline void PrefetchAheadOfBlock(const void* source) {
  _mm_prefetch(AddressAhead(source, kPrefetchDistance), _MM_HINT_NTA);
}
