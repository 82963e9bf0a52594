#pragma once
// Keeps 8-byte values in MMX registers. Left to itself the compiler may carry __m64 values
// in SSE or general registers, which a processor with only MMX does not have.

#include <mmintrin.h>

#include <cstdint>
#include <cstring>

__attribute__((target("mmx"))) inline void KeepInMmxRegister(__m64& value) {
  __asm__("" : "+y"(value));
}

// A cleared MMX register.
__attribute__((target("mmx"))) inline __m64 MmxZero() {
  __m64 zero;
  __asm__("pxor %0, %0" : "=y"(zero));
  return zero;
}

// An 8-byte load from any address into an MMX register.
__attribute__((target("mmx"))) inline __m64 LoadQuad(const uint8_t* from) {
  __m64 value;
  std::memcpy(&value, from, sizeof value);
  KeepInMmxRegister(value);
  return value;
}
