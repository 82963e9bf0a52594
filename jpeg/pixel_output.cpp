// Grey and colour output of decoded planes into the surface's pixels.
#include "jpeg/pixel_output.h"

#include <algorithm>

#include "graphics/graphics_surface.h"
#include "jpeg/colour_conversion.h"
#include "jpeg/jpeg_component.h"

namespace {

// The pixels that both the surface and the planes cover: normally the surface's width x
// height; less only when the surface could not be given the picture's size.
struct OutputArea {
  int32_t width;
  int32_t height;
};

// A surface without bits gives width 0, and the minimum with the plane widths keeps it from
// growing, so the row loops then convert no pixels. A surface 100 wide over a plane 104 wide gives
// 100; the plane's padding columns are not output.
OutputArea coveredArea(const GraphicsSurface& surface, const JpegComponent* const* planes,
                       int32_t planeCount) {
  OutputArea area{surface.bits == nullptr ? 0 : surface.width, surface.height};
  for (int32_t i = 0; i < planeCount; ++i) {
    area.width = std::min(area.width, planes[i]->planeWidth());
    area.height = std::min(area.height, planes[i]->planeHeight());
  }
  return area;
}

// Rows lie planeWidth samples apart, not the surface's width: row 2 of a plane 16 samples wide
// starts at sample 32.
const int32_t* planeRow(const JpegComponent& component, int32_t row) {
  return component.upsampledPlane + row * component.planeWidth();
}

}  // namespace

// The cast keeps the low byte and does not clamp, so 300 would come out as 44; samples must
// already be within 0..255.
void writeGreyRowPlain(const int32_t* samples, uint8_t* pixels, int32_t count) {
  for (int32_t x = 0; x < count; ++x, pixels += 4) {
    const uint8_t grey = static_cast<uint8_t>(samples[x]);
    pixels[0] = grey;
    pixels[1] = grey;
    pixels[2] = grey;
  }
}

void writeGreyPixels(const JpegComponent& component, GraphicsSurface& surface,
                     GreyRowRoutine greyRow) {
  // Without a plane there is nothing to read, and the surface keeps its pixels.
  if (component.upsampledPlane == nullptr) return;
  const JpegComponent* planes[] = {&component};
  const OutputArea area = coveredArea(surface, planes, 1);
  for (int32_t row = 0; row < area.height; ++row) {
    greyRow(planeRow(component, row), surface.bits + row * surface.stride, area.width);
  }
}

void writeColourPixels(const JpegComponent& y, const JpegComponent& cb, const JpegComponent& cr,
                       GraphicsSurface& surface, ColourVectorRoutine vectors) {
  if (y.upsampledPlane == nullptr || cb.upsampledPlane == nullptr || cr.upsampledPlane == nullptr) {
    return;
  }
  const JpegComponent* planes[] = {&y, &cb, &cr};
  const OutputArea area = coveredArea(surface, planes, 3);
  // A width of 10 gives 8 pixels to the vector routine and leaves 2 for the tables.
  const int32_t vectorPixels = vectors != nullptr ? area.width / 4 * 4 : 0;
  for (int32_t row = 0; row < area.height; ++row) {
    const int32_t* luma = planeRow(y, row);
    const int32_t* blueDifference = planeRow(cb, row);
    const int32_t* redDifference = planeRow(cr, row);
    uint8_t* pixels = surface.bits + row * surface.stride;
    if (vectorPixels > 0) {
      vectors(luma, blueDifference, redDifference, pixels, vectorPixels);
    }
    // With no vector routine this converts the whole row. Planes advance by one sample per pixel,
    // the output by four bytes.
    convertColoursWithTables(luma + vectorPixels, blueDifference + vectorPixels,
                             redDifference + vectorPixels, pixels + 4 * vectorPixels,
                             area.width - vectorPixels);
  }
}
