#pragma once
// The inverse DCT on a whole block at a time with AVX2: eight rows, then eight columns, one
// per lane, each running the kernel of idct_kernel.h, so every sample is bit for bit that of
// the scalar transform.

#include <cstdint>

class JpegQuantTable;

// True when the processor and the operating system support AVX2 (256-bit registers saved on
// thread switches); found once.
bool hasAvx2();

void inverseDctAvx2(int32_t* outputBlock, const int16_t* inputBlock,
                    const JpegQuantTable* quantTable);
