/*
 * Copies memory through MMX registers with ordinary cached stores. Single bytes bring the
 * destination to an 8-byte boundary, 64-byte blocks carry the bulk and the shared tail finishes
 * the rest; the source may have any alignment.
 */
#include <mmintrin.h>

#include "runtime/block_routines.h"
#include "runtime/block_steps.h"
#include "runtime/mmx_register.h"

namespace {

// One 64-byte block: eight 8-byte loads, then eight 8-byte stores to an aligned destination.
__attribute__((target("mmx"))) inline void CopyMmxBlock(uint8_t* destination,
                                                        const uint8_t* source) {
  auto* to = reinterpret_cast<__m64*>(destination);
  const __m64 q0 = LoadQuad(source + 0);
  const __m64 q1 = LoadQuad(source + 8);
  const __m64 q2 = LoadQuad(source + 16);
  const __m64 q3 = LoadQuad(source + 24);
  const __m64 q4 = LoadQuad(source + 32);
  const __m64 q5 = LoadQuad(source + 40);
  const __m64 q6 = LoadQuad(source + 48);
  const __m64 q7 = LoadQuad(source + 56);
  to[0] = q0;
  to[1] = q1;
  to[2] = q2;
  to[3] = q3;
  to[4] = q4;
  to[5] = q5;
  to[6] = q6;
  to[7] = q7;
}

}  // namespace

__attribute__((target("mmx"))) uint32_t CopyBlockMmx(void* destination, const void* source,
                                                     uint32_t count) {
  auto* to = static_cast<uint8_t*>(destination);
  const auto* from = static_cast<const uint8_t*>(source);
  uint32_t rest = count;
  if (rest >= kCopyBlockBytes) {
    // At most 7, so the subtraction cannot wrap. With a destination address ending in hex 5 and
    // count 70, lead is 3 and rest 67: one block, then a 3-byte tail.
    const uint32_t lead = BytesToAlignment(to, 8);
    CopyBytes(to, from, lead);
    rest -= lead;
    for (; rest >= kCopyBlockBytes; rest -= kCopyBlockBytes) {
      CopyMmxBlock(to, from);
      to += kCopyBlockBytes;
      from += kCopyBlockBytes;
    }
  }
  CopyTail(to, from, rest);
  // MMX registers overlay the x87 register stack, so later x87 code needs them released.
  _mm_empty();
  return count;
}
