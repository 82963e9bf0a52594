/*
 * Scores a surface against the computed test picture by averaging the squared colour differences
 * and turning the mean into decibels.
 */
#include "tests/graphics/test_picture.h"

#include <cmath>

double testPicturePsnr(const GraphicsSurface& surface) {
  double squaredError = 0;
  for (int32_t y = 0; y < kTestPictureHeight; ++y) {
    const uint8_t* row = surface.bits + y * surface.stride;
    for (int32_t x = 0; x < kTestPictureWidth; ++x) {
      const Rgb expected = testPicturePixel(x, y);
      const uint8_t* pixel = row + 4 * x;
      // Pixels lie in memory as blue, green, red and a fourth byte that is not compared.
      const double differences[3] = {double(pixel[2] - expected.red),
                                     double(pixel[1] - expected.green),
                                     double(pixel[0] - expected.blue)};
      for (double difference : differences) squaredError += difference * difference;
    }
  }
  const double meanSquaredError = squaredError / (3.0 * kTestPictureWidth * kTestPictureHeight);
  // An exact match would divide by zero below.
  if (meanSquaredError == 0) return INFINITY;
  return 10 * std::log10(255.0 * 255.0 / meanSquaredError);
}
