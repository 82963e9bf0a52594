// Dequantization and the separable single-precision 8x8 inverse DCT.
#include "jpeg/inverse_dct.h"

#include <cmath>

#include "jpeg/decoder_fast_paths.h"
#include "jpeg/idct_constants.h"
#include "jpeg/inverse_dct_avx2.h"
#include "jpeg/inverse_dct_sse2.h"
#include "jpeg/jpeg_tables.h"
#include "runtime/cpu_info.h"

namespace {

// One-dimensional 8-point inverse DCT on prescaled inputs; x and o are read and written
// with the given strides.
void idctKernel(const float* x, int inStride, float* o, int outStride) {
  const float x0 = x[0 * inStride], x1 = x[1 * inStride], x2 = x[2 * inStride],
              x3 = x[3 * inStride], x4 = x[4 * inStride], x5 = x[5 * inStride],
              x6 = x[6 * inStride], x7 = x[7 * inStride];
  const float e0 = x0 + x4;
  const float e1 = x0 - x4;
  const float t = x2 + x6;
  const float v = (x2 - x6) * kIdctC4;
  const float g = t + v;
  const float p17 = x1 + x7;
  const float p35 = x3 + x5;
  const float s = p17 + p35;
  const float m17 = (x1 - x7) * kIdctA;
  const float m53 = (x5 - x3) * kIdctB;
  const float d = m17 - m53;
  const float u = (m17 + m53) * kIdctC4;
  const float w = (p17 - p35) * kIdctC4;
  o[0 * outStride] = (e0 + g) + (s + (d + u));
  o[7 * outStride] = (e0 + g) - (s + (d + u));
  o[1 * outStride] = (e1 + v) + ((d + u) + w);
  o[6 * outStride] = (e1 + v) - ((d + u) + w);
  o[2 * outStride] = (e1 - v) + (w + u);
  o[5 * outStride] = (e1 - v) - (w + u);
  o[3 * outStride] = (e0 - g) + u;
  o[4 * outStride] = (e0 - g) - u;
}

// Level shift by 128 with rounding (halves up), clamped to 0..255; clamped before the
// conversion, so no value can leave the integer range.
int32_t toSample(float value) {
  const float rounded = std::floor(value + 128.5f);
  if (rounded <= 0.0f) return 0;
  if (rounded >= 255.0f) return 255;
  return static_cast<int32_t>(rounded);
}

}  // namespace

void inverseDct(int32_t* outputBlock, const int16_t* inputBlock, const JpegQuantTable* quantTable) {
  const bool fast = fastPathsEnabled();
  if (fast && hasAvx2()) {
    inverseDctAvx2(outputBlock, inputBlock, quantTable);
  } else if (fast && cpuInfo.hasSse2) {
    inverseDctSse2(outputBlock, inputBlock, quantTable);
  } else {
    inverseDctScalar(outputBlock, inputBlock, quantTable);
  }
}

void inverseDctScalar(int32_t* outputBlock, const int16_t* inputBlock,
                      const JpegQuantTable* quantTable) {
  float workspace[64];
  float row[8];
  for (int r = 0; r < 8; ++r) {
    for (int k = 0; k < 8; ++k) {
      row[k] = static_cast<float>(inputBlock[8 * r + k]) * quantTable->multipliers[8 * r + k];
    }
    idctKernel(row, 1, workspace + 8 * r, 1);
  }
  float column[8];
  for (int j = 0; j < 8; ++j) {
    idctKernel(workspace + j, 8, column, 1);
    for (int k = 0; k < 8; ++k) outputBlock[8 * k + j] = toSample(column[k]);
  }
}
