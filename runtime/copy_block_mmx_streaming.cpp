#include <mmintrin.h>
#include <xmmintrin.h>

#include "runtime/block_routines.h"
#include "runtime/block_steps.h"
#include "runtime/mmx_register.h"

namespace {

// One 64-byte block: prefetch ahead, eight 8-byte loads, eight non-temporal stores.
__attribute__((target("mmx,sse"))) inline void StreamMmxBlock(uint8_t* destination,
                                                              const uint8_t* source) {
  PrefetchAheadOfBlock(source);
  const auto* from = reinterpret_cast<const __m64_u*>(source);
  auto* to = reinterpret_cast<__m64*>(destination);
  __m64 q0 = from[0];
  __m64 q1 = from[1];
  __m64 q2 = from[2];
  __m64 q3 = from[3];
  __m64 q4 = from[4];
  __m64 q5 = from[5];
  __m64 q6 = from[6];
  __m64 q7 = from[7];
  KeepInMmxRegister(q0);
  KeepInMmxRegister(q1);
  KeepInMmxRegister(q2);
  KeepInMmxRegister(q3);
  KeepInMmxRegister(q4);
  KeepInMmxRegister(q5);
  KeepInMmxRegister(q6);
  KeepInMmxRegister(q7);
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
    const uint32_t lead = BytesToAlignment(to, 8);
    CopyBytes(to, from, lead);
    rest -= lead;
    for (; rest >= kCopyBlockBytes; rest -= kCopyBlockBytes) {
      StreamMmxBlock(to, from);
      to += kCopyBlockBytes;
      from += kCopyBlockBytes;
    }
    _mm_sfence();
  }
  CopyTail(to, from, rest);
  _mm_empty();
  return count;
}
