// libFuzzer entry: decodes each input through a GraphicsSurface as the about box does, and
// reuses the decoder for a second picture (see picture_pair_check.h). Any fault that the
// checks find aborts, so libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/picture_pair_check.h"
#include "graphics/graphics_surface.h"
#include "jpeg/jpeg_decoder.h"
#include "runtime/byte_buffer.h"
#include "runtime/cpu_routines.h"

namespace {

// One surface, and so one pool of IDCT workers, serves every input: starting and stopping
// four threads would cost more than most decodes. Each input gets a fresh decoder and a
// surface reset to the state of a new one.
GraphicsSurface& sharedSurface() {
  static GraphicsSurface* surface = [] {
    SelectCpuRoutines();
    PrepareConstantTables();
    return new GraphicsSurface;
  }();
  return *surface;
}

// Frames up to this many pixels are fuzzed. Larger ones cost time in proportion to their
// size (transform, upsampling, colour output) without reaching other code; the regression
// tests decode frames up to the decoder's own bound.
constexpr uint32_t kMaxFuzzedPixels = uint32_t{1} << 18;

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

void resetSurface(GraphicsSurface& surface) {
  delete surface.decoder;
  surface.decoder = nullptr;
  surface.setErrorText(nullptr);
  surface.resize(8, 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > ByteBuffer::kSizeLimit || declaresLargeFrame(data, size)) return -1;
  GraphicsSurface& surface = sharedSurface();
  resetSurface(surface);
  const std::string fault = decodePicturePair(surface, data, size);
  if (fault.empty()) return 0;
  std::fprintf(stderr, "decode fault: %s\n", fault.c_str());
  std::abort();
}
