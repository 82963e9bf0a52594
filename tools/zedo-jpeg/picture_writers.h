#pragma once
// The surface's pixels as picture files: binary PPM (P6) or a 32-bit top-down BMP.

#include <cstdint>
#include <string>

#include "graphics/graphics_surface.h"

enum class PictureFormat { kUnknown, kPpm, kBmp };

// The pixels of the surface that make the picture: its top-left width x height.
struct PictureSize {
  int32_t width;
  int32_t height;
};

// The format named by the file's extension (.ppm or .bmp, any case).
PictureFormat pictureFormatOf(const std::string& path);

// Writes the top-left size.width x size.height pixels of the surface (which must hold them);
// false with a message when the file fails.
bool writePicture(const GraphicsSurface& surface, PictureSize size, PictureFormat format,
                  const std::string& path, std::string& problem);
