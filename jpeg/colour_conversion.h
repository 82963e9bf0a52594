#pragma once
// YCbCr to RGB conversion of runs of pixels, written as blue, green, red into 4-byte pixels.

#include <cstdint>

// Integer tables (nearest-rounded coefficients, 16-bit fixed point for green); bytes 0 to 2
// of each pixel are written, the fourth is left as it was.
void convertColoursWithTables(const int32_t* y, const int32_t* cb, const int32_t* cr,
                              uint8_t* pixels, int32_t count);

// Single-precision SSE2 arithmetic with the constants of colourConstants, truncated toward
// zero and clamped; count is a multiple of 4 and the fourth byte of each pixel becomes 0.
void convertColoursWithVectors(const int32_t* y, const int32_t* cb, const int32_t* cr,
                               uint8_t* pixels, int32_t count);
