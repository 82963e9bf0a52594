// Dequantization and the separable single-precision 8x8 inverse DCT.
#include "jpeg/inverse_dct.h"

#include <cmath>

#include "jpeg/idct_kernel.h"
#include "jpeg/jpeg_tables.h"

namespace {

// Level shift by 128 with rounding (halves up), clamped to 0..255; clamped before the
// conversion, so no value can leave the integer range.
int32_t toSample(float value) {
  const float rounded = std::floor(value + 128.5f);
  if (rounded <= 0.0f) return 0;
  if (rounded >= 255.0f) return 255;
  return static_cast<int32_t>(rounded);
}

}  // namespace

void inverseDctScalar(int32_t* outputBlock, const int16_t* inputBlock,
                      const JpegQuantTable* quantTable) {
  const float* multipliers = quantTable->multipliers;
  float workspace[64];
  for (int r = 0; r < 8; ++r) {
    float* row = workspace + 8 * r;
    for (int k = 0; k < 8; ++k) {
      row[k] = static_cast<float>(inputBlock[8 * r + k]) * multipliers[8 * r + k];
    }
    idctKernel(row, kIdctC4, kIdctA, kIdctB);
  }
  float column[8];
  for (int j = 0; j < 8; ++j) {
    for (int k = 0; k < 8; ++k) column[k] = workspace[8 * k + j];
    idctKernel(column, kIdctC4, kIdctA, kIdctB);
    for (int k = 0; k < 8; ++k) outputBlock[8 * k + j] = toSample(column[k]);
  }
}
