// Grey and colour output of decoded planes into the surface's pixels.
#include "jpeg/pixel_output.h"

#include <algorithm>

#include "graphics/graphics_surface.h"
#include "jpeg/colour_conversion.h"
#include "jpeg/decoder_fast_paths.h"
#include "jpeg/jpeg_component.h"
#include "jpeg/pixel_output_sse2.h"
#include "runtime/cpu_info.h"
#include "runtime/cpu_routines.h"

namespace {

// The pixels that both the surface and the planes cover: normally the surface's width x
// height; less only when the surface could not be given the picture's size.
struct OutputArea {
  int32_t width;
  int32_t height;
};

OutputArea coveredArea(const GraphicsSurface& surface, const JpegComponent* const* planes,
                       int32_t planeCount) {
  OutputArea area{surface.bits == nullptr ? 0 : surface.width, surface.height};
  for (int32_t i = 0; i < planeCount; ++i) {
    area.width = std::min(area.width, planes[i]->planeWidth());
    area.height = std::min(area.height, planes[i]->planeHeight());
  }
  return area;
}

const int32_t* planeRow(const JpegComponent& component, int32_t row) {
  return component.upsampledPlane + row * component.planeWidth();
}

}  // namespace

void writeGreyPixels(const JpegComponent& component, GraphicsSurface& surface) {
  if (component.upsampledPlane == nullptr) return;
  const JpegComponent* planes[] = {&component};
  const OutputArea area = coveredArea(surface, planes, 1);
  const bool useVectors = fastPathsEnabled() && cpuInfo.hasSse2;
  for (int32_t row = 0; row < area.height; ++row) {
    const int32_t* samples = planeRow(component, row);
    uint8_t* pixel = surface.bits + row * surface.stride;
    if (useVectors) {
      writeGreyRow(samples, pixel, area.width);
      continue;
    }
    for (int32_t x = 0; x < area.width; ++x, pixel += 4) {
      const uint8_t grey = static_cast<uint8_t>(samples[x]);
      pixel[0] = grey;
      pixel[1] = grey;
      pixel[2] = grey;
    }
  }
}

void writeColourPixels(const JpegComponent& y, const JpegComponent& cb, const JpegComponent& cr,
                       GraphicsSurface& surface) {
  if (y.upsampledPlane == nullptr || cb.upsampledPlane == nullptr || cr.upsampledPlane == nullptr) {
    return;
  }
  const JpegComponent* planes[] = {&y, &cb, &cr};
  const OutputArea area = coveredArea(surface, planes, 3);
  const bool useVectors = cpuInfo.hasSse2 && colourConstants != nullptr;
  const int32_t vectorPixels = useVectors ? area.width / 4 * 4 : 0;
  const auto convertWithVectors =
      fastPathsEnabled() ? convertColoursStreaming : convertColoursWithVectors;
  for (int32_t row = 0; row < area.height; ++row) {
    const int32_t* luma = planeRow(y, row);
    const int32_t* blueDifference = planeRow(cb, row);
    const int32_t* redDifference = planeRow(cr, row);
    uint8_t* pixels = surface.bits + row * surface.stride;
    if (vectorPixels > 0) {
      convertWithVectors(luma, blueDifference, redDifference, pixels, vectorPixels);
    }
    convertColoursWithTables(luma + vectorPixels, blueDifference + vectorPixels,
                             redDifference + vectorPixels, pixels + 4 * vectorPixels,
                             area.width - vectorPixels);
  }
}
