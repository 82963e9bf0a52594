/*
 * Keeps a running count of heap bytes, raised and lowered by two sanitizer hooks, and the highest
 * value it reaches. start() sets that peak back to the current count, and growthSinceStart()
 * returns how far it has risen since. Without the address sanitizer, stubs report zero growth, so
 * a caller must ask available() first.
 */
#include "tests/fuzz_regressions/heap_peak.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ZEDO_COUNT_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEDO_COUNT_HEAP 1
#endif
#endif

#ifdef ZEDO_COUNT_HEAP

// The sanitizer's interface (GCC ships the functions but not this header).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                              void (*freeHook)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* block);
}

namespace {

// Bytes allocated through the hooks since they were installed, and the most of them at once.
std::atomic<int64_t> inUse{0};
std::atomic<int64_t> peak{0};
int64_t atStart = 0;

void countAllocation(const volatile void*, size_t size) {
  // fetch_add returns the count before the addition, so the size is added again: 100 in use and 50
  // more give 150.
  const int64_t now = inUse.fetch_add(static_cast<int64_t>(size)) + static_cast<int64_t>(size);
  int64_t highest = peak.load();
  // A failed exchange reloads highest, so the loop ends once another thread has stored a higher
  // peak.
  while (now > highest && !peak.compare_exchange_weak(highest, now)) {
  }
}

void countRelease(const volatile void* block) {
  // Blocks from before the hooks were installed are subtracted too, so the count can fall below
  // zero and must be signed.
  inUse.fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(block)));
}

bool installHooks() {
  return __sanitizer_install_malloc_and_free_hooks(countAllocation, countRelease) != 0;
}

}  // namespace

bool heap_peak::available() {
  // Installed once, because a second pair of hooks would count each block twice.
  static const bool installed = installHooks();
  return installed;
}

void heap_peak::start() {
  available();
  atStart = inUse.load();
  peak.store(atStart);
}

uint64_t heap_peak::growthSinceStart() { return static_cast<uint64_t>(peak.load() - atStart); }

#else

bool heap_peak::available() { return false; }
void heap_peak::start() {}
uint64_t heap_peak::growthSinceStart() { return 0; }

#endif
