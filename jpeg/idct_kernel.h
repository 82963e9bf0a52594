#pragma once
// The one-dimensional 8-point inverse DCT on prescaled inputs, written once for every width:
// Value is a float in the scalar transform and a vector of floats in the SSE2 and AVX2 ones,
// where each lane runs the kernel on its own row or column. The vector types' operators are
// the single-precision lane operations, so every width performs the very same operations in
// the same order (no fused multiply-add, by -ffp-contract=off) and gives the same bits.

#include "jpeg/idct_constants.h"

// x[0..7] in, o[0..7] out, in place; c4, a and b hold the constants of idct_constants.h in
// every lane.
template <typename Value>
inline __attribute__((always_inline)) void idctKernel(Value* x, const Value& c4, const Value& a,
                                                      const Value& b) {
  const Value e0 = x[0] + x[4];
  const Value e1 = x[0] - x[4];
  const Value t = x[2] + x[6];
  const Value v = (x[2] - x[6]) * c4;
  const Value g = t + v;
  const Value p17 = x[1] + x[7];
  const Value p35 = x[3] + x[5];
  const Value s = p17 + p35;
  const Value m17 = (x[1] - x[7]) * a;
  const Value m53 = (x[5] - x[3]) * b;
  const Value d = m17 - m53;
  const Value u = (m17 + m53) * c4;
  const Value w = (p17 - p35) * c4;
  const Value du = d + u;
  x[0] = (e0 + g) + (s + du);
  x[7] = (e0 + g) - (s + du);
  x[1] = (e1 + v) + (du + w);
  x[6] = (e1 + v) - (du + w);
  x[2] = (e1 - v) + (w + u);
  x[5] = (e1 - v) - (w + u);
  x[3] = (e0 - g) + u;
  x[4] = (e0 - g) - u;
}
