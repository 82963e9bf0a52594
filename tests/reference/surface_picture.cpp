/*
 * Runs JPEG bytes through GraphicsSurface::loadJpeg and copies the surface's pixels out before the
 * surface is destroyed. The table variant wraps the plain one and changes only the process-wide
 * cpuInfo around it, so no other thread may decode meanwhile.
 */
#include "tests/reference/surface_picture.h"

#include "graphics/graphics_surface.h"
#include "runtime/byte_buffer.h"
#include "runtime/cpu_info.h"

namespace {

Picture surfacePixels(const GraphicsSurface& surface) {
  Picture picture{surface.width, surface.height, 3, {}};
  picture.samples.reserve(static_cast<size_t>(surface.width) * surface.height * 3);
  for (int32_t y = 0; y < surface.height; ++y) {
    // Rows are stepped by stride, not by width * 4, so padding at the end of a row is skipped.
    const uint8_t* pixel = surface.bits + static_cast<ptrdiff_t>(y) * surface.stride;
    for (int32_t x = 0; x < surface.width; ++x, pixel += 4) {
      // A surface pixel is four bytes with blue first; the fourth byte is dropped.
      picture.samples.insert(picture.samples.end(), {pixel[2], pixel[1], pixel[0]});
    }
  }
  return picture;
}

}  // namespace

SurfaceDecode decodeWithSurface(const std::vector<uint8_t>& bytes) {
  GraphicsSurface surface;
  ByteBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
  SurfaceDecode result;
  result.decoded = surface.loadJpeg(buffer);
  if (surface.errorText != nullptr) result.message = surface.errorText;
  result.picture = surfacePixels(surface);
  return result;
}

SurfaceDecode decodeWithTablePath(const std::vector<uint8_t>& bytes) {
  const CpuInfo saved = cpuInfo;
  cpuInfo.hasSse2 = false;
  SurfaceDecode result = decodeWithSurface(bytes);
  cpuInfo = saved;
  return result;
}
