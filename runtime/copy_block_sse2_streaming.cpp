/*
 * Copies memory with 16-byte SSE2 loads and non-temporal stores. After the destination is aligned,
 * the source's alignment picks one of two instances of the block loop, which hands its advanced
 * pointers and remainder back for the tail.
 */
#include <emmintrin.h>

#include "runtime/block_routines.h"
#include "runtime/block_steps.h"

namespace {

// MOVDQA for a 16-byte aligned source, MOVDQU otherwise.
template <bool kSourceAligned>
__attribute__((target("sse2"))) inline __m128i Load(const __m128i* from) {
  // MOVDQA faults on a misaligned address, so the true instance may run only after the IsAligned
  // test; if constexpr settles the choice without a test for each load.
  if constexpr (kSourceAligned) {
    return _mm_load_si128(from);
  } else {
    return _mm_loadu_si128(from);
  }
}

// Copies whole 64-byte blocks to a 16-byte aligned destination: prefetch ahead, four
// 16-byte loads (aligned or unaligned as the source allows), four non-temporal stores.
template <bool kSourceAligned>
__attribute__((target("sse2"))) void StreamSse2Blocks(uint8_t*& destination, const uint8_t*& source,
                                                      uint32_t& rest) {
  for (; rest >= kCopyBlockBytes; rest -= kCopyBlockBytes) {
    PrefetchAheadOfBlock(source);
    const auto* from = reinterpret_cast<const __m128i*>(source);
    auto* to = reinterpret_cast<__m128i*>(destination);
    const __m128i o0 = Load<kSourceAligned>(from + 0);
    const __m128i o1 = Load<kSourceAligned>(from + 1);
    const __m128i o2 = Load<kSourceAligned>(from + 2);
    const __m128i o3 = Load<kSourceAligned>(from + 3);
    _mm_stream_si128(to + 0, o0);
    _mm_stream_si128(to + 1, o1);
    _mm_stream_si128(to + 2, o2);
    _mm_stream_si128(to + 3, o3);
    destination += kCopyBlockBytes;
    source += kCopyBlockBytes;
  }
}

}  // namespace

__attribute__((target("sse2"))) uint32_t CopyBlockSse2Streaming(void* destination,
                                                                const void* source,
                                                                uint32_t count) {
  auto* to = static_cast<uint8_t*>(destination);
  const auto* from = static_cast<const uint8_t*>(source);
  PrefetchSourceStart(from);
  uint32_t rest = count;
  if (rest >= kCopyBlockBytes) {
    // Streaming stores fault unless the destination is 16-byte aligned. Lead is at most 15, so it
    // never exceeds count here.
    const uint32_t lead = BytesToAlignment(to, 16);
    CopyBytes(to, from, lead);
    rest -= lead;
    // Tested after the lead bytes because they move the source: for destination 0x1008, source
    // 0x2008 becomes 0x2010 and is aligned, while 0x2000 becomes 0x2008 and is not. Steps of 64
    // keep the result valid for the whole loop.
    if (IsAligned(from, 16)) {
      StreamSse2Blocks<true>(to, from, rest);
    } else {
      StreamSse2Blocks<false>(to, from, rest);
    }
    // Orders the weakly ordered streaming stores before any store that follows, including the
    // caller's.
    _mm_sfence();
  }
  CopyTail(to, from, rest);
  return count;
}
