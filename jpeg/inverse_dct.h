#pragma once
// Dequantization folded into a separable single-precision 8x8 inverse DCT.

#include <cstdint>

class JpegQuantTable;

// Turns 64 quantized coefficients (natural order) into 64 samples from 0 to 255 (row-major),
// dequantized with the table's multipliers.
using InverseDctRoutine = void (*)(int32_t* outputBlock, const int16_t* inputBlock,
                                   const JpegQuantTable* quantTable);

// The transform one row or column at a time: the straightforward path, which the SSE2 and
// AVX2 versions match bit for bit.
void inverseDctScalar(int32_t* outputBlock, const int16_t* inputBlock,
                      const JpegQuantTable* quantTable);
