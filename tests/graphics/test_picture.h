#pragma once
// The picture that the build encodes with cjpeg (make_test_picture.cmake), and checks of a
// surface against it.

#include <cstdint>

#include "graphics/graphics_surface.h"

constexpr int32_t kTestPictureWidth = 37;
constexpr int32_t kTestPictureHeight = 21;

struct Rgb {
  int red;
  int green;
  int blue;
};

inline Rgb testPicturePixel(int32_t x, int32_t y) { return {7 * x, 12 * y, 4 * (x + y)}; }

// Peak signal-to-noise ratio of the surface's pixels against the test picture, in dB.
double testPicturePsnr(const GraphicsSurface& surface);
