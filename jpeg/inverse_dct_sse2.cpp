// SSE2 inverse DCT. Each lane runs the kernel of idct_kernel.h: the row pass with one row
// per lane (the dequantized rows transposed in groups of four), the column pass with one
// column per lane. A block whose AC coefficients are all zero skips the arithmetic: the
// kernel turns (x0, 0, ..., 0) into eight times x0 exactly, so every sample is that of x0.
#include "jpeg/inverse_dct_sse2.h"

#include <emmintrin.h>

#include "jpeg/idct_kernel.h"
#include "jpeg/jpeg_tables.h"
#include "jpeg/sse2_target.h"

namespace {

// The kernel on eight vectors in place: x[k] in, o[k] out, lane by lane.
ZEDO_SSE2 inline __attribute__((always_inline)) void kernel(__m128* x) {
  idctKernel(x, _mm_set1_ps(kIdctC4), _mm_set1_ps(kIdctA), _mm_set1_ps(kIdctB));
}

ZEDO_SSE2 inline __attribute__((always_inline)) void transpose(__m128& a, __m128& b, __m128& c,
                                                               __m128& d) {
  _MM_TRANSPOSE4_PS(a, b, c, d);
}

// Coefficients of four rows, dequantized, as eight vectors x[k] = element k of each row.
ZEDO_SSE2 inline __attribute__((always_inline)) void dequantizedRows(const int16_t* rows,
                                                                     const float* multipliers,
                                                                     __m128* x) {
#pragma GCC unroll 4
  for (int r = 0; r < 4; ++r) {
    const __m128i packed = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows + 8 * r));
    const __m128i left = _mm_srai_epi32(_mm_unpacklo_epi16(packed, packed), 16);
    const __m128i right = _mm_srai_epi32(_mm_unpackhi_epi16(packed, packed), 16);
    x[r] = _mm_mul_ps(_mm_cvtepi32_ps(left), _mm_loadu_ps(multipliers + 8 * r));
    x[r + 4] = _mm_mul_ps(_mm_cvtepi32_ps(right), _mm_loadu_ps(multipliers + 8 * r + 4));
  }
  transpose(x[0], x[1], x[2], x[3]);
  transpose(x[4], x[5], x[6], x[7]);
}

// floor(value + 128.5) clamped to 0..255: clamping first leaves only values from 0 up, for
// which truncation is the floor.
ZEDO_SSE2 inline __m128i toSamples(__m128 value) {
  const __m128 shifted = _mm_add_ps(value, _mm_set1_ps(128.5f));
  const __m128 clamped = _mm_min_ps(_mm_max_ps(shifted, _mm_setzero_ps()), _mm_set1_ps(255.0f));
  return _mm_cvttps_epi32(clamped);
}

ZEDO_SSE2 bool hasOnlyDc(const int16_t* block) {
  const __m128i* rows = reinterpret_cast<const __m128i*>(block);
  // The first row without its DC coefficient (its low 16 bits), then every other row.
  __m128i any = _mm_and_si128(_mm_loadu_si128(rows), _mm_set_epi32(-1, -1, -1, ~0xFFFF));
  for (int r = 1; r < 8; ++r) any = _mm_or_si128(any, _mm_loadu_si128(rows + r));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF;
}

ZEDO_SSE2 void fillDcOnly(int32_t* outputBlock, int16_t dc, float multiplier) {
  const __m128 x0 = _mm_mul_ss(_mm_cvtsi32_ss(_mm_setzero_ps(), dc), _mm_set_ss(multiplier));
  const __m128i samples = toSamples(_mm_shuffle_ps(x0, x0, 0));
  __m128i* out = reinterpret_cast<__m128i*>(outputBlock);
  for (int i = 0; i < 16; ++i) _mm_storeu_si128(out + i, samples);
}

}  // namespace

ZEDO_SSE2 void inverseDctSse2(int32_t* outputBlock, const int16_t* inputBlock,
                              const JpegQuantTable* quantTable) {
  const float* multipliers = quantTable->multipliers;
  if (hasOnlyDc(inputBlock)) {
    fillDcOnly(outputBlock, inputBlock[0], multipliers[0]);
    return;
  }
  // Row pass, four rows per group: top[k] and bottom[k] hold element k of rows 0..3 and 4..7.
  __m128 top[8];
  __m128 bottom[8];
  dequantizedRows(inputBlock, multipliers, top);
  dequantizedRows(inputBlock + 32, multipliers + 32, bottom);
  kernel(top);
  kernel(bottom);
  // Column pass, four columns per group: x[k] = row k of the workspace in those columns.
#pragma GCC unroll 2
  for (int group = 0; group < 2; ++group) {
    __m128 x[8] = {top[4 * group],        top[4 * group + 1],   top[4 * group + 2],
                   top[4 * group + 3],    bottom[4 * group],    bottom[4 * group + 1],
                   bottom[4 * group + 2], bottom[4 * group + 3]};
    transpose(x[0], x[1], x[2], x[3]);
    transpose(x[4], x[5], x[6], x[7]);
    kernel(x);
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(outputBlock + 8 * k + 4 * group),
                       toSamples(x[k]));
    }
  }
}
