#include "runtime/aligned_memory.h"

#include <cstddef>
#include <cstdlib>
#include <limits>

// The byte just before the returned pointer holds its distance (1 to alignment) from
// the start of the malloc block, so AlignedFree can find that start again.

namespace {

constexpr uint32_t kLargestAlignment = 128;

bool IsValidAlignment(uint32_t alignment) {
  return alignment != 0 && alignment <= kLargestAlignment && (alignment & (alignment - 1)) == 0;
}

}  // namespace

void* AlignedAlloc(uint32_t size, uint8_t alignment) {
  if (!IsValidAlignment(alignment)) return nullptr;
  // size + alignment must not wrap round in the heap's size type (a 32-bit build).
  if (size > std::numeric_limits<size_t>::max() - alignment) return nullptr;
  auto* raw = static_cast<uint8_t*>(std::malloc(size_t{size} + alignment));
  if (raw == nullptr) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  uintptr_t offset = ((start + alignment - 1) & ~uintptr_t{alignment - 1u}) - start;
  if (offset == 0) offset = alignment;
  uint8_t* p = raw + offset;
  p[-1] = static_cast<uint8_t>(offset);
  return p;
}

void AlignedFree(void* p) {
  if (p == nullptr) return;
  auto* bytes = static_cast<uint8_t*>(p);
  std::free(bytes - bytes[-1]);
}
