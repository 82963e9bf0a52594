#pragma once
// The inverse DCT on four rows or columns at a time with SSE2: the scalar kernel's
// operations in the same order on each lane, so every sample is bit for bit the same.

#include <cstdint>

class JpegQuantTable;

void inverseDctSse2(int32_t* outputBlock, const int16_t* inputBlock,
                    const JpegQuantTable* quantTable);
