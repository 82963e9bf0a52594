#include <emmintrin.h>

#include "runtime/block_routines.h"
#include "runtime/block_steps.h"

__attribute__((target("sse2"))) void ZeroBlockSse2Streaming(void* destination, uint32_t count) {
  auto* to = static_cast<uint8_t*>(destination);
  if (count < kZeroBlockBytes) {
    ZeroBytes(to, count);
    return;
  }
  const uint32_t lead = BytesToAlignment(to, kZeroAlignment);
  ZeroBytes(to, lead);
  uint32_t rest = count - lead;
  const __m128i zero = _mm_setzero_si128();
  for (; rest >= kZeroBlockBytes; rest -= kZeroBlockBytes, to += kZeroBlockBytes) {
    auto* octets = reinterpret_cast<__m128i*>(to);
    _mm_stream_si128(octets + 0, zero);
    _mm_stream_si128(octets + 1, zero);
  }
  if (rest >= 16) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(to), zero);
    to += 16;
    rest -= 16;
  }
  // The fence follows the last non-temporal store, so every zero byte is ordered before
  // whatever the caller does next (for instance handing the block to another thread).
  _mm_sfence();
  ZeroBytes(to, rest);
}
