#pragma once
// Whole-block arithmetic of frame and component grids.

#include <cstdint>

// numerator / denominator rounded up, for positive values.
inline int32_t divideRoundingUp(int32_t numerator, int32_t denominator) {
  return (numerator + denominator - 1) / denominator;
}
