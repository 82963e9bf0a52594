// YCbCr to RGB: the integer table path and the SSE2 vector path.
#include "jpeg/colour_conversion.h"

#include <emmintrin.h>

#include <cmath>

#include "runtime/cpu_routines.h"

namespace {

// Indexed by a chroma byte, each entry being that channel's share for the byte less 128. Red and
// blue entries are already whole numbers, while the green ones keep their fraction so that the two
// are added before a single rounding.
struct ColourTables {
  int32_t redFromCr[256];
  int32_t blueFromCb[256];
  int32_t greenFromCb[256];  // scaled by 65536
  int32_t greenFromCr[256];  // scaled by 65536
};

// Rounds to the nearest integer, halves away from zero.
int32_t nearest(double value) { return static_cast<int32_t>(std::lround(value)); }

ColourTables makeColourTables() {
  ColourTables tables{};
  for (int32_t i = 0; i < 256; ++i) {
    // Byte 228 gives d = 100: 140 for red, 177 for blue, and 2255356 and 4680188 for green.
    const double d = i - 128;
    tables.redFromCr[i] = nearest(1.402 * d);
    tables.blueFromCb[i] = nearest(1.772 * d);
    tables.greenFromCb[i] = nearest(0.34414 * 65536 * d);
    tables.greenFromCr[i] = nearest(0.71414 * 65536 * d);
  }
  return tables;
}

// Filled during static initialisation and only read afterwards, so threads can share it without a
// lock.
const ColourTables kColourTables = makeColourTables();

uint8_t clampToByte(int32_t value) {
  if (value < 0) return 0;
  if (value > 255) return 255;
  return static_cast<uint8_t>(value);
}

}  // namespace

void convertColoursWithTables(const int32_t* y, const int32_t* cb, const int32_t* cr,
                              uint8_t* pixels, int32_t count) {
  for (int32_t x = 0; x < count; ++x) {
    const int32_t luma = y[x];
    // Keeping the low 8 bits holds the index inside the 256 entries. A sample outside 0 to 255
    // wraps instead of clamping: 256 reads entry 0.
    const uint8_t blueDifference = static_cast<uint8_t>(cb[x]);
    const uint8_t redDifference = static_cast<uint8_t>(cr[x]);
    // Adding 32768, half of the scale, makes the shift round to nearest. With both bytes 228 the
    // sum is 6968312, which shifts down to 106.
    const int32_t greenOffset = (kColourTables.greenFromCb[blueDifference] +
                                 kColourTables.greenFromCr[redDifference] + 32768) >>
                                16;
    uint8_t* pixel = pixels + 4 * x;
    pixel[0] = clampToByte(luma + kColourTables.blueFromCb[blueDifference]);
    pixel[1] = clampToByte(luma - greenOffset);
    pixel[2] = clampToByte(luma + kColourTables.redFromCr[redDifference]);
  }
}

__attribute__((target("sse2"))) void convertColoursWithVectors(const int32_t* y, const int32_t* cb,
                                                               const int32_t* cr, uint8_t* pixels,
                                                               int32_t count) {
  // The aligned loads need colourConstants to be non-null, on a 16-byte boundary and 20 floats
  // long, four for each factor.
  const __m128 offset = _mm_load_ps(colourConstants);
  const __m128 crToRed = _mm_load_ps(colourConstants + 4);
  const __m128 crToGreen = _mm_load_ps(colourConstants + 8);
  const __m128 cbToGreen = _mm_load_ps(colourConstants + 12);
  const __m128 cbToBlue = _mm_load_ps(colourConstants + 16);
  const __m128i zero = _mm_setzero_si128();
  // Each step reads four samples per plane and writes 16 bytes, so a count that is no multiple of
  // 4 would run past the end.
  for (int32_t x = 0; x < count; x += 4) {
    const __m128 luma = _mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(y + x)));
    const __m128 dr = _mm_sub_ps(
        _mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cr + x))), offset);
    const __m128 db = _mm_sub_ps(
        _mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cb + x))), offset);
    const __m128 red = _mm_add_ps(luma, _mm_mul_ps(crToRed, dr));
    const __m128 green =
        _mm_sub_ps(_mm_sub_ps(luma, _mm_mul_ps(crToGreen, dr)), _mm_mul_ps(cbToGreen, db));
    const __m128 blue = _mm_add_ps(luma, _mm_mul_ps(cbToBlue, db));
    // Truncate toward zero, then saturate to bytes: B0..B3 G0..G3 R0..R3 0 0 0 0.
    const __m128i blueGreen = _mm_packs_epi32(_mm_cvttps_epi32(blue), _mm_cvttps_epi32(green));
    const __m128i redZero = _mm_packs_epi32(_mm_cvttps_epi32(red), zero);
    // The 16-bit stage keeps the sign, so here 340 becomes 255 and -20 becomes 0.
    const __m128i channels = _mm_packus_epi16(blueGreen, redZero);
    // Interleave into B G R 0 per pixel.
    const __m128i blueGreenPairs = _mm_unpacklo_epi8(channels, _mm_srli_si128(channels, 4));
    const __m128i redZeroPairs = _mm_unpacklo_epi8(_mm_srli_si128(channels, 8), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + 4 * x),
                     _mm_unpacklo_epi16(blueGreenPairs, redZeroPairs));
  }
}
