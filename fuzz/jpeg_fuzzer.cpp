// Decodes each input as the about box does, then decodes it again with the same
// decoder, so reuse after success and after failure is exercised too.
#include <cstddef>
#include <cstdint>

#include "graphics/graphics_surface.h"
#include "runtime/byte_buffer.h"
#include "runtime/cpu_routines.h"

namespace {

bool prepareRuntime() {
  SelectCpuRoutines();
  PrepareConstantTables();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = prepareRuntime();
  (void)ready;
  if (size > 0xF00000) return 0;
  GraphicsSurface surface;
  ByteBuffer buffer(data, static_cast<uint32_t>(size));
  surface.loadJpeg(buffer);
  surface.loadJpeg(buffer);
  return 0;
}
