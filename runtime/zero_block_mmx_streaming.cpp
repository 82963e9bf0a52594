#include <mmintrin.h>
#include <xmmintrin.h>

#include "runtime/block_routines.h"
#include "runtime/block_steps.h"

__attribute__((target("mmx,sse"))) void ZeroBlockMmxStreaming(void* destination, uint32_t count) {
  auto* to = static_cast<uint8_t*>(destination);
  if (count < kZeroBlockBytes) {
    ZeroBytes(to, count);
    return;
  }
  const uint32_t lead = BytesToAlignment(to, kZeroAlignment);
  ZeroBytes(to, lead);
  uint32_t rest = count - lead;
  const __m64 zero = _mm_setzero_si64();
  for (; rest >= kZeroBlockBytes; rest -= kZeroBlockBytes, to += kZeroBlockBytes) {
    auto* quads = reinterpret_cast<__m64*>(to);
    _mm_stream_pi(quads + 0, zero);
    _mm_stream_pi(quads + 1, zero);
    _mm_stream_pi(quads + 2, zero);
    _mm_stream_pi(quads + 3, zero);
  }
  if (rest >= 16) {
    auto* quads = reinterpret_cast<__m64*>(to);
    _mm_stream_pi(quads + 0, zero);
    _mm_stream_pi(quads + 1, zero);
    to += 16;
    rest -= 16;
  }
  // The fence follows the last non-temporal store, so every zero byte is ordered before
  // whatever the caller does next (for instance handing the block to another thread).
  _mm_sfence();
  ZeroBytes(to, rest);
  _mm_empty();
}
