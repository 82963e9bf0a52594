#pragma once
// The inverse DCT kernel's constants, single-precision floats computed once when the module
// is loaded from double-precision cosines; the scalar, SSE2 and AVX2 transforms share them,
// so all three multiply by the very same values.

#include <cmath>

inline const double kIdctPi = std::acos(-1.0);
inline const float kIdctC4 = static_cast<float>(std::cos(kIdctPi / 4.0));
inline const float kIdctA = static_cast<float>(0.5 / std::cos(kIdctPi / 8.0));
inline const float kIdctB = static_cast<float>(0.5 / std::cos(3.0 * kIdctPi / 8.0));
