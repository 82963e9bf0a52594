// AVX2 inverse DCT. The row pass runs the kernel of idct_kernel.h with one row per lane (the
// dequantized block transposed), the column pass with one column per lane (the workspace
// transposed back). A block whose AC coefficients are all zero skips the arithmetic, as in
// the SSE2 version.
#include "jpeg/inverse_dct_avx2.h"

#include <immintrin.h>

#include "jpeg/idct_kernel.h"
#include "jpeg/jpeg_tables.h"

#define ZEDO_AVX2 __attribute__((target("avx2")))

namespace {

// The kernel on eight vectors in place: x[k] in, o[k] out, lane by lane.
ZEDO_AVX2 inline __attribute__((always_inline)) void kernel(__m256* x) {
  idctKernel(x, _mm256_set1_ps(kIdctC4), _mm256_set1_ps(kIdctA), _mm256_set1_ps(kIdctB));
}

// 8 x 8 transpose: element j of vector k moves to element k of vector j.
ZEDO_AVX2 inline __attribute__((always_inline)) void transpose(__m256* x) {
  const __m256 pairs0 = _mm256_unpacklo_ps(x[0], x[1]);
  const __m256 pairs1 = _mm256_unpackhi_ps(x[0], x[1]);
  const __m256 pairs2 = _mm256_unpacklo_ps(x[2], x[3]);
  const __m256 pairs3 = _mm256_unpackhi_ps(x[2], x[3]);
  const __m256 pairs4 = _mm256_unpacklo_ps(x[4], x[5]);
  const __m256 pairs5 = _mm256_unpackhi_ps(x[4], x[5]);
  const __m256 pairs6 = _mm256_unpacklo_ps(x[6], x[7]);
  const __m256 pairs7 = _mm256_unpackhi_ps(x[6], x[7]);
  const __m256 quads0 = _mm256_shuffle_ps(pairs0, pairs2, 0x44);
  const __m256 quads1 = _mm256_shuffle_ps(pairs0, pairs2, 0xEE);
  const __m256 quads2 = _mm256_shuffle_ps(pairs1, pairs3, 0x44);
  const __m256 quads3 = _mm256_shuffle_ps(pairs1, pairs3, 0xEE);
  const __m256 quads4 = _mm256_shuffle_ps(pairs4, pairs6, 0x44);
  const __m256 quads5 = _mm256_shuffle_ps(pairs4, pairs6, 0xEE);
  const __m256 quads6 = _mm256_shuffle_ps(pairs5, pairs7, 0x44);
  const __m256 quads7 = _mm256_shuffle_ps(pairs5, pairs7, 0xEE);
  x[0] = _mm256_permute2f128_ps(quads0, quads4, 0x20);
  x[1] = _mm256_permute2f128_ps(quads1, quads5, 0x20);
  x[2] = _mm256_permute2f128_ps(quads2, quads6, 0x20);
  x[3] = _mm256_permute2f128_ps(quads3, quads7, 0x20);
  x[4] = _mm256_permute2f128_ps(quads0, quads4, 0x31);
  x[5] = _mm256_permute2f128_ps(quads1, quads5, 0x31);
  x[6] = _mm256_permute2f128_ps(quads2, quads6, 0x31);
  x[7] = _mm256_permute2f128_ps(quads3, quads7, 0x31);
}

// floor(value + 128.5) clamped to 0..255: clamping first leaves only values from 0 up, for
// which truncation is the floor.
ZEDO_AVX2 inline __m256i toSamples(__m256 value) {
  const __m256 shifted = _mm256_add_ps(value, _mm256_set1_ps(128.5f));
  const __m256 clamped =
      _mm256_min_ps(_mm256_max_ps(shifted, _mm256_setzero_ps()), _mm256_set1_ps(255.0f));
  return _mm256_cvttps_epi32(clamped);
}

ZEDO_AVX2 bool hasOnlyDc(const int16_t* block) {
  const __m256i* quarters = reinterpret_cast<const __m256i*>(block);
  // The first quarter without its DC coefficient (its low 16 bits), then the others.
  __m256i any = _mm256_and_si256(_mm256_loadu_si256(quarters),
                                 _mm256_set_epi32(-1, -1, -1, -1, -1, -1, -1, ~0xFFFF));
  for (int q = 1; q < 4; ++q) any = _mm256_or_si256(any, _mm256_loadu_si256(quarters + q));
  return _mm256_testz_si256(any, any) != 0;
}

ZEDO_AVX2 void fillDcOnly(int32_t* outputBlock, int16_t dc, float multiplier) {
  const float x0 = static_cast<float>(dc) * multiplier;
  const __m256i samples = toSamples(_mm256_set1_ps(x0));
  __m256i* out = reinterpret_cast<__m256i*>(outputBlock);
  for (int i = 0; i < 8; ++i) _mm256_storeu_si256(out + i, samples);
}

bool processorHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}

}  // namespace

bool hasAvx2() {
  static const bool supported = processorHasAvx2();
  return supported;
}

ZEDO_AVX2 void inverseDctAvx2(int32_t* outputBlock, const int16_t* inputBlock,
                              const JpegQuantTable* quantTable) {
  const float* multipliers = quantTable->multipliers;
  if (hasOnlyDc(inputBlock)) {
    fillDcOnly(outputBlock, inputBlock[0], multipliers[0]);
    return;
  }
  // Row pass: x[r] = dequantized row r, transposed so that x[k] holds element k of each row.
  __m256 x[8];
#pragma GCC unroll 8
  for (int r = 0; r < 8; ++r) {
    const __m256i row = _mm256_cvtepi16_epi32(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(inputBlock + 8 * r)));
    x[r] = _mm256_mul_ps(_mm256_cvtepi32_ps(row), _mm256_loadu_ps(multipliers + 8 * r));
  }
  transpose(x);
  kernel(x);
  // Column pass: x[k] = workspace row k, one column per lane; its outputs are sample rows.
  transpose(x);
  kernel(x);
#pragma GCC unroll 8
  for (int k = 0; k < 8; ++k) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(outputBlock + 8 * k), toSamples(x[k]));
  }
}
