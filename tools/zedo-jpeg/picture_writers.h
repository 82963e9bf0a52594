#pragma once
// The surface's pixels as picture files: binary PPM (P6) or a 32-bit top-down BMP.

#include <string>

#include "graphics/graphics_surface.h"

enum class PictureFormat { kUnknown, kPpm, kBmp };

// The format named by the file's extension (.ppm or .bmp, any case).
PictureFormat pictureFormatOf(const std::string& path);

// Writes width x height pixels of the surface; false with a message when the file fails.
bool writePicture(const GraphicsSurface& surface, PictureFormat format, const std::string& path,
                  std::string& problem);
