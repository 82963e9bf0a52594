// The colour conversion of the vector path (the same operations on the same constants),
// and grey output four pixels at a time, merged with the pixels' fourth bytes.
#include "jpeg/pixel_output_sse2.h"

#include <emmintrin.h>

#include "jpeg/sse2_target.h"
#include "runtime/cpu_routines.h"

namespace {

// The fields are filled by position from successive groups of four floats in colourConstants, so
// their order must match that table.
struct ColourVectors {
  __m128 offset;
  __m128 crToRed;
  __m128 crToGreen;
  __m128 cbToGreen;
  __m128 cbToBlue;
};

// The unaligned load lets a row start at any sample; the conversion to float is exact for
// sample-sized values.
ZEDO_SSE2 inline __m128 loadSamples(const int32_t* samples) {
  return _mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(samples)));
}

// Four pixels as B G R 0 each.
ZEDO_SSE2 inline __m128i convertFour(const ColourVectors& k, const int32_t* y, const int32_t* cb,
                                     const int32_t* cr) {
  const __m128 luma = loadSamples(y);
  const __m128 dr = _mm_sub_ps(loadSamples(cr), k.offset);
  const __m128 db = _mm_sub_ps(loadSamples(cb), k.offset);
  const __m128 red = _mm_add_ps(luma, _mm_mul_ps(k.crToRed, dr));
  const __m128 green =
      _mm_sub_ps(_mm_sub_ps(luma, _mm_mul_ps(k.crToGreen, dr)), _mm_mul_ps(k.cbToGreen, db));
  const __m128 blue = _mm_add_ps(luma, _mm_mul_ps(k.cbToBlue, db));
  const __m128i zero = _mm_setzero_si128();
  // Conversion truncates toward zero. Packing then saturates to 16 bits, and the unsigned pack
  // below clamps to 0..255, so 300.7 becomes 255 and -12.5 becomes 0 without a separate clamp.
  const __m128i blueGreen = _mm_packs_epi32(_mm_cvttps_epi32(blue), _mm_cvttps_epi32(green));
  const __m128i redZero = _mm_packs_epi32(_mm_cvttps_epi32(red), zero);
  const __m128i channels = _mm_packus_epi16(blueGreen, redZero);
  // The channels register holds four blues, four greens, four reds and four zeros. Shifting by 4
  // bytes lines green up with blue, and interleaving bytes gives B G pairs; the R 0 pairs are made
  // likewise, and interleaving 16-bit units joins both into pixels.
  const __m128i blueGreenPairs = _mm_unpacklo_epi8(channels, _mm_srli_si128(channels, 4));
  const __m128i redZeroPairs = _mm_unpacklo_epi8(_mm_srli_si128(channels, 8), zero);
  return _mm_unpacklo_epi16(blueGreenPairs, redZeroPairs);
}

}  // namespace

ZEDO_SSE2 void convertColoursStreaming(const int32_t* y, const int32_t* cb, const int32_t* cr,
                                       uint8_t* pixels, int32_t count) {
  // These loads need colourConstants to be 16-byte aligned, and read 20 floats of it.
  const ColourVectors k{_mm_load_ps(colourConstants), _mm_load_ps(colourConstants + 4),
                        _mm_load_ps(colourConstants + 8), _mm_load_ps(colourConstants + 12),
                        _mm_load_ps(colourConstants + 16)};
  auto* out = reinterpret_cast<__m128i*>(pixels);
  // Streaming stores fault on an unaligned address. One test covers the row, since each store
  // advances 16 bytes.
  if ((reinterpret_cast<uintptr_t>(pixels) & 15) != 0) {
    // Each step writes four whole pixels, so a count of 6 would write 8; the caller passes a
    // multiple of 4.
    for (int32_t x = 0; x < count; x += 4)
      _mm_storeu_si128(out++, convertFour(k, y + x, cb + x, cr + x));
    return;
  }
  for (int32_t x = 0; x < count; x += 4)
    _mm_stream_si128(out++, convertFour(k, y + x, cb + x, cr + x));
  // Streaming stores are weakly ordered; the fence makes them visible before any later store.
  _mm_sfence();
}

ZEDO_SSE2 void writeGreyRow(const int32_t* samples, uint8_t* pixels, int32_t count) {
  const __m128i lowByte = _mm_set1_epi32(0xFF);
  const __m128i fourthByte = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
  int32_t x = 0;
  for (; x + 4 <= count; x += 4) {
    const __m128i grey =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + x)), lowByte);
    // A grey of 0xAB becomes 0x00ABABAB, leaving the top byte free for the kept one.
    const __m128i spread =
        _mm_or_si128(grey, _mm_or_si128(_mm_slli_epi32(grey, 8), _mm_slli_epi32(grey, 16)));
    auto* target = reinterpret_cast<__m128i*>(pixels + 4 * x);
    // The target is read back because a vector store covers all four bytes of a pixel.
    const __m128i kept = _mm_and_si128(_mm_loadu_si128(target), fourthByte);
    _mm_storeu_si128(target, _mm_or_si128(kept, spread));
  }
  // Takes the last 0 to 3 pixels, so any count is accepted.
  for (; x < count; ++x) {
    const auto grey = static_cast<uint8_t>(samples[x]);
    pixels[4 * x] = grey;
    pixels[4 * x + 1] = grey;
    pixels[4 * x + 2] = grey;
  }
}
