// Each line of component samples is gathered from its blocks, widened for a horizontal
// factor of 2 by repeating every sample, and stored into the vScale plane rows it covers.
// Plane rows are whole multiples of 32 bytes and the plane is 16-byte aligned, so every
// store is an aligned streaming store.
#include "jpeg/upsampling_sse2.h"

#include <emmintrin.h>

#include "jpeg/jpeg_component.h"
#include "jpeg/sse2_target.h"

namespace {

// Stores the vector into the same place of each of the copies rows.
ZEDO_SSE2 inline void storeRows(int32_t* target, int32_t planeWidth, int32_t copies,
                                __m128i value) {
  _mm_stream_si128(reinterpret_cast<__m128i*>(target), value);
  for (int32_t copy = 1; copy < copies; ++copy) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(target + copy * planeWidth), value);
  }
}

// One component line: 8 samples of each block of the block row, factor 1 or 2 across.
template <int32_t kHorizontal>
ZEDO_SSE2 void upsampleLine(const int32_t* blockLine, int32_t blockCount, int32_t* planeRow,
                            int32_t planeWidth, int32_t copies) {
  for (int32_t block = 0; block < blockCount; ++block, blockLine += 64) {
    const __m128i left = _mm_load_si128(reinterpret_cast<const __m128i*>(blockLine));
    const __m128i right = _mm_load_si128(reinterpret_cast<const __m128i*>(blockLine + 4));
    if (kHorizontal == 1) {
      storeRows(planeRow, planeWidth, copies, left);
      storeRows(planeRow + 4, planeWidth, copies, right);
      planeRow += 8;
    } else {
      storeRows(planeRow, planeWidth, copies, _mm_unpacklo_epi32(left, left));
      storeRows(planeRow + 4, planeWidth, copies, _mm_unpackhi_epi32(left, left));
      storeRows(planeRow + 8, planeWidth, copies, _mm_unpacklo_epi32(right, right));
      storeRows(planeRow + 12, planeWidth, copies, _mm_unpackhi_epi32(right, right));
      planeRow += 16;
    }
  }
}

template <int32_t kHorizontal>
ZEDO_SSE2 void upsampleBlocks(const JpegComponent& component) {
  const int32_t planeWidth = component.planeWidth();
  const int32_t copies = component.vScale;
  for (int32_t blockRow = 0; blockRow < component.storedBlockRows; ++blockRow) {
    const int32_t* blocks = component.sampleBlocks + blockRow * component.storedBlockCols * 64;
    for (int32_t line = 0; line < 8; ++line) {
      int32_t* planeRow = component.upsampledPlane + ((blockRow * 8 + line) * copies) * planeWidth;
      upsampleLine<kHorizontal>(blocks + 8 * line, component.storedBlockCols, planeRow, planeWidth,
                                copies);
    }
  }
  _mm_sfence();
}

}  // namespace

bool upsampleWithSse2(const JpegComponent& component) {
  if (component.hScale == 1) {
    upsampleBlocks<1>(component);
    return true;
  }
  if (component.hScale == 2) {
    upsampleBlocks<2>(component);
    return true;
  }
  return false;
}
