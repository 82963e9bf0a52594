#pragma once
// The inverse DCT on four rows or columns at a time with SSE2: each lane runs the kernel of
// idct_kernel.h, so every sample is bit for bit that of the scalar transform.

#include <cstdint>

class JpegQuantTable;

void inverseDctSse2(int32_t* outputBlock, const int16_t* inputBlock,
                    const JpegQuantTable* quantTable);
