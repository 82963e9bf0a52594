#pragma once
// Decoding as the about box does: loadJpeg on borrowed bytes into a GraphicsSurface.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics_surface.h"

struct SurfaceOutcome {
  std::string message;  // empty when the picture decoded
  int32_t width = 0;    // the surface's size afterwards
  int32_t height = 0;
};

// A surface that keeps its decoder between loads.
class SurfaceDecoder {
 public:
  SurfaceDecoder();
  SurfaceOutcome load(const std::vector<uint8_t>& bytes);

  std::unique_ptr<GraphicsSurface> surface;
};

// One load into a new surface.
SurfaceOutcome decodeWithNewSurface(const std::vector<uint8_t>& bytes);
