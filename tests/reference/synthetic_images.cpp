/*
 * Fills a Picture row by row with interleaved channels, taking each sample from the generator that
 * the pattern selects. Gradient and edge samples depend only on position and size, and noise is
 * seeded from the shape, so equal arguments give equal pictures.
 */
#include "tests/reference/synthetic_images.h"

#include <random>

namespace {

uint8_t gradientSample(int x, int y, int channel, int width, int height) {
  const int span = width + height;
  switch (channel) {
    case 0:
      // Dividing by width - 1 makes the last column exactly 255; a width of 1 divides by 1 and
      // gives 0.
      return static_cast<uint8_t>(255 * x / (width > 1 ? width - 1 : 1));
    case 1:
      return static_cast<uint8_t>(255 * y / (height > 1 ? height - 1 : 1));
    default:
      // Falls from 255 at the top left to 0 at the bottom right, where x + y equals span - 2.
      return static_cast<uint8_t>(255 - 255 * (x + y) / (span > 2 ? span - 2 : 1));
  }
}

uint8_t edgeSample(int x, int y, int channel, int width, int height) {
  const bool bar = (x / 5) % 2 == 0;
  const bool belowDiagonal = x * height > y * width;
  const int dx = 2 * x - width;
  const int dy = 2 * y - height;
  // Doubled coordinates keep the centre exact in integers. At 30 by 30 the limit is 1800 / 9 =
  // 200, a radius of about 7 pixels.
  const bool inCircle = dx * dx + dy * dy < (width * width + height * height) / 9;
  switch (channel) {
    case 0:
      return bar ? 255 : 0;
    case 1:
      return belowDiagonal ? 230 : 20;
    default:
      return inCircle ? 250 : (bar ? 0 : 128);
  }
}

}  // namespace

Picture makePicture(Pattern pattern, int width, int height, int channels) {
  Picture picture{width, height, channels, {}};
  picture.samples.resize(static_cast<size_t>(width) * height * channels);
  // The standard fixes the output of mt19937, so the noise does not vary between libraries.
  std::mt19937 random(static_cast<uint32_t>(width * 7919 + height * 104729 + channels));
  size_t index = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int channel = 0; channel < channels; ++channel) {
        // Grey pictures take the second channel, so they are not all ramps along x.
        const int source = channels == 1 ? 1 : channel;
        uint8_t value = 0;
        if (pattern == Pattern::kGradient) value = gradientSample(x, y, source, width, height);
        if (pattern == Pattern::kEdges) value = edgeSample(x, y, source, width, height);
        if (pattern == Pattern::kNoise) value = static_cast<uint8_t>(random() & 0xFF);
        picture.samples[index++] = value;
      }
    }
  }
  return picture;
}

const char* patternName(Pattern pattern) {
  switch (pattern) {
    case Pattern::kGradient:
      return "gradient";
    case Pattern::kNoise:
      return "noise";
    default:
      return "edges";
  }
}
