// libFuzzer entry: decodes each input through GraphicsSurfaces as the about box does, reusing
// the decoder for a second picture, with the decoder's fast paths and with the plain code
// (see picture_pair_check.h). A fault that the checks find aborts, so libFuzzer keeps the
// input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/picture_pair_check.h"
#include "graphics/graphics_surface.h"
#include "jpeg/jpeg_decoder.h"
#include "runtime/byte_buffer.h"
#include "runtime/cpu_routines.h"

namespace {

// Frames up to this many pixels are fuzzed. Larger ones cost time in proportion to their
// size (transform, upsampling, colour output) without reaching other code; the regression
// tests decode frames up to the decoder's own bound.
constexpr uint32_t kMaxFuzzedPixels = uint32_t{1} << 16;

// True when some 0xFF 0xC0..0xC2 in the input reads as a frame header of more pixels than
// the fuzzer decodes. Bytes that only look like a frame header count too.
bool declaresLargeFrame(const uint8_t* data, size_t size) {
  for (size_t i = 0; i + 9 <= size; ++i) {
    if (data[i] != 0xFF || data[i + 1] < 0xC0 || data[i + 1] > 0xC2) continue;
    const uint32_t height = (uint32_t{data[i + 5]} << 8) | data[i + 6];
    const uint32_t width = (uint32_t{data[i + 7]} << 8) | data[i + 8];
    if (height * width > kMaxFuzzedPixels) return true;
  }
  return false;
}

// Two surfaces, and so two pools of IDCT workers, serve every input: starting and stopping
// threads would cost more than most decodes.
struct Surfaces {
  GraphicsSurface fast;
  GraphicsSurface plain;
};

Surfaces& sharedSurfaces() {
  static Surfaces* surfaces = [] {
    SelectCpuRoutines();
    PrepareConstantTables();
    return new Surfaces;
  }();
  return *surfaces;
}

// Back to the state of a new surface: no decoder, no message, 8 x 8 black pixels.
void resetSurface(GraphicsSurface& surface) {
  delete surface.decoder;
  surface.decoder = nullptr;
  surface.setErrorText(nullptr);
  surface.resize(8, 8);
  std::memset(surface.bits, 0, static_cast<size_t>(surface.height) * surface.stride);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > ByteBuffer::kSizeLimit || declaresLargeFrame(data, size)) return -1;
  Surfaces& surfaces = sharedSurfaces();
  resetSurface(surfaces.fast);
  resetSurface(surfaces.plain);
  const std::string fault = checkPicturePair(surfaces.fast, surfaces.plain, data, size);
  if (fault.empty()) return 0;
  std::fprintf(stderr, "decode fault: %s\n", fault.c_str());
  std::abort();
}
