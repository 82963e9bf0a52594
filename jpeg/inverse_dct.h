#pragma once
// Dequantization folded into a separable single-precision 8x8 inverse DCT.

#include <cstdint>

class JpegQuantTable;

// Turns 64 quantized coefficients (natural order) into 64 samples from 0 to 255 (row-major),
// dequantized with the table's multipliers.
void inverseDct(int32_t* outputBlock, const int16_t* inputBlock, const JpegQuantTable* quantTable);

// The same transform one row or column at a time, as the straightforward path; inverseDct
// runs the AVX2 or else the SSE2 version when the fast paths are on and the processor has it.
void inverseDctScalar(int32_t* outputBlock, const int16_t* inputBlock,
                      const JpegQuantTable* quantTable);
