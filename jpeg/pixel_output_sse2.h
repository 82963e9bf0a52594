#pragma once
// Pixel output rows with SSE2 and streaming stores: the same bytes as the straightforward
// grey output and colour vector path.

#include <cstdint>

// convertColoursWithVectors, eight pixels per step, stored with streaming stores when the
// row is 16-byte aligned; count is a multiple of 4.
void convertColoursStreaming(const int32_t* y, const int32_t* cb, const int32_t* cr,
                             uint8_t* pixels, int32_t count);

// Grey pixels: the low byte of each sample into blue, green and red, the fourth byte kept.
void writeGreyRow(const int32_t* samples, uint8_t* pixels, int32_t count);
