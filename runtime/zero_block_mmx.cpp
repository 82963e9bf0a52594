/*
 * Zeroes memory with 8-byte MMX stores, using single bytes to reach a 16-byte boundary and to
 * finish.
 */
#include <mmintrin.h>

#include "runtime/block_routines.h"
#include "runtime/block_steps.h"
#include "runtime/mmx_register.h"

__attribute__((target("mmx"))) void ZeroBlockMmx(void* destination, uint32_t count) {
  auto* to = static_cast<uint8_t*>(destination);
  if (count < kZeroBlockBytes) {
    ZeroBytes(to, count);
    return;
  }
  // At most 15, so at least 17 bytes remain: count 32 with lead 15 skips the loop, takes the
  // 16-byte step and ends with one single byte.
  const uint32_t lead = BytesToAlignment(to, kZeroAlignment);
  ZeroBytes(to, lead);
  uint32_t rest = count - lead;
  for (; rest >= kZeroBlockBytes; rest -= kZeroBlockBytes, to += kZeroBlockBytes) {
    auto* quads = reinterpret_cast<__m64*>(to);
    const __m64 zero = MmxZero();
    quads[0] = zero;
    quads[1] = zero;
    quads[2] = zero;
    quads[3] = zero;
  }
  if (rest >= 16) {
    auto* quads = reinterpret_cast<__m64*>(to);
    const __m64 zero = MmxZero();
    quads[0] = zero;
    quads[1] = zero;
    to += 16;
    rest -= 16;
  }
  ZeroBytes(to, rest);
  // The early return needs no such reset, as it uses no MMX register.
  _mm_empty();
}
