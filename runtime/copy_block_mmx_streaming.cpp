/*
 * Copies memory with MMX loads and non-temporal stores, which bypass the caches so that a large
 * copy does not evict other data. Byte steps align the destination first, and the tail uses
 * ordinary stores after the fence.
 */
#include <mmintrin.h>
#include <xmmintrin.h>

#include "runtime/block_routines.h"
#include "runtime/block_steps.h"
#include "runtime/mmx_register.h"

namespace {

// One 64-byte block: prefetch ahead, eight 8-byte loads, eight non-temporal stores.
__attribute__((target("mmx,sse"))) inline void StreamMmxBlock(uint8_t* destination,
                                                              const uint8_t* source) {
  // The opening prefetch covers source offsets 0 to 319 and the first block asks for offset 320,
  // so the two join without a gap.
  PrefetchAheadOfBlock(source);
  auto* to = reinterpret_cast<__m64*>(destination);
  const __m64 q0 = LoadQuad(source + 0);
  const __m64 q1 = LoadQuad(source + 8);
  const __m64 q2 = LoadQuad(source + 16);
  const __m64 q3 = LoadQuad(source + 24);
  const __m64 q4 = LoadQuad(source + 32);
  const __m64 q5 = LoadQuad(source + 40);
  const __m64 q6 = LoadQuad(source + 48);
  const __m64 q7 = LoadQuad(source + 56);
  _mm_stream_pi(to + 0, q0);
  _mm_stream_pi(to + 1, q1);
  _mm_stream_pi(to + 2, q2);
  _mm_stream_pi(to + 3, q3);
  _mm_stream_pi(to + 4, q4);
  _mm_stream_pi(to + 5, q5);
  _mm_stream_pi(to + 6, q6);
  _mm_stream_pi(to + 7, q7);
}

}  // namespace

__attribute__((target("mmx,sse"))) uint32_t CopyBlockMmxStreaming(void* destination,
                                                                  const void* source,
                                                                  uint32_t count) {
  auto* to = static_cast<uint8_t*>(destination);
  const auto* from = static_cast<const uint8_t*>(source);
  PrefetchSourceStart(from);
  uint32_t rest = count;
  if (rest >= kCopyBlockBytes) {
    // Lead bytes can use up the only block: count 64 with lead 1 leaves 63, the loop is skipped
    // and the tail copies everything left.
    const uint32_t lead = BytesToAlignment(to, 8);
    CopyBytes(to, from, lead);
    rest -= lead;
    for (; rest >= kCopyBlockBytes; rest -= kCopyBlockBytes) {
      StreamMmxBlock(to, from);
      to += kCopyBlockBytes;
      from += kCopyBlockBytes;
    }
    // Non-temporal stores are weakly ordered; without the fence, a later store such as a ready
    // flag could become visible before the copied bytes.
    _mm_sfence();
  }
  CopyTail(to, from, rest);
  _mm_empty();
  return count;
}
