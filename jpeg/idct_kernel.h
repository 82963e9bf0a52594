#pragma once
// The one-dimensional 8-point inverse DCT on prescaled inputs, written once for every width:
// Value is a float in the scalar transform and a vector of floats in the SSE2 and AVX2 ones,
// where each lane runs the kernel on its own row or column. The vector types' operators are
// the single-precision lane operations, so every width performs the very same operations in
// the same order (no fused multiply-add, by -ffp-contract=off) and gives the same bits.

#include <cmath>

// The kernel's constants, single-precision floats computed once when the module is loaded
// from double-precision cosines; every width multiplies by these very values.
inline const double kIdctPi = std::acos(-1.0);
inline const float kIdctC4 = static_cast<float>(std::cos(kIdctPi / 4.0));
inline const float kIdctA = static_cast<float>(0.5 / std::cos(kIdctPi / 8.0));
inline const float kIdctB = static_cast<float>(0.5 / std::cos(3.0 * kIdctPi / 8.0));

// x[0..7] in, o[0..7] out, in place; c4, a and b hold kIdctC4, kIdctA and kIdctB in every
// lane.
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
