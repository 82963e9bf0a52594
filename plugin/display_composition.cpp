// Each pixel is white laid over the panel in proportion to its cover (text or bar), the whole
// then scaled by how much of the pixel the rounded panel covers; the corners and the bar's
// ends are smoothed by the distance of the pixel's centre to their circles.
#include "plugin/display_composition.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kFull = 255;

// How much of the pixel whose centre is (x, y) lies inside the circle of radius around
// (centreX, centreY), 0 to 1, from the distance of the centre to the circle's edge.
float CircleCover(float x, float y, float centreX, float centreY, float radius) {
  const float distance = std::hypot(x - centreX, y - centreY);
  return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

// Inside a rounded rectangle of size width x height with corners of radius.
float RoundedCover(float x, float y, float width, float height, float radius) {
  const float nearestX = std::clamp(x, radius, width - radius);
  const float nearestY = std::clamp(y, radius, height - radius);
  if (nearestX == x || nearestY == y) return 1.0f;
  return CircleCover(x, y, nearestX, nearestY, radius);
}

uint32_t TextCover(uint32_t pixel) {
  const uint32_t red = (pixel >> 16) & 0xFF;
  const uint32_t green = (pixel >> 8) & 0xFF;
  const uint32_t blue = pixel & 0xFF;
  return std::max({red, green, blue});
}

// White's share (0 to 255) of the bar at pixel centre (x, y): the fill up to fillRight, the
// dimmer track beyond, both a pill with round ends.
uint32_t BarCover(float x, float y, const PixelRect& bar, float fillRight) {
  const float radius = static_cast<float>(bar.height()) / 2;
  const float centreY = static_cast<float>(bar.top) + radius;
  const float nearestX =
      std::clamp(x, static_cast<float>(bar.left) + radius, static_cast<float>(bar.right) - radius);
  const float pill = CircleCover(x, y, nearestX, centreY, radius);
  const float filled = pill * std::clamp(fillRight - x + 0.5f, 0.0f, 1.0f);
  const float level = filled + (pill - filled) * kBarTrackLevel / kFull;
  return static_cast<uint32_t>(level * kFull + 0.5f);
}

// Premultiplied: white at cover over the panel, then scaled by the panel's own cover.
uint32_t PanelPixel(uint32_t white, uint32_t shape) {
  auto over = [white](uint32_t panelValue) {
    return white + panelValue * kPanelOpacity / kFull * (kFull - white) / kFull;
  };
  const uint32_t alpha = over(kFull) * shape / kFull;
  const uint32_t red = over((kPanelColour >> 16) & 0xFF) * shape / kFull;
  const uint32_t green = over((kPanelColour >> 8) & 0xFF) * shape / kFull;
  const uint32_t blue = over(kPanelColour & 0xFF) * shape / kFull;
  return alpha << 24 | red << 16 | green << 8 | blue;
}

bool Inside(const PixelRect& rect, int32_t x, int32_t y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

void ComposeDisplay(uint32_t* pixels, int32_t width, int32_t height, const DisplayLayout& layout,
                    int barPercent) {
  const auto radius = static_cast<float>(layout.cornerRadius);
  const PixelRect& bar = layout.bar;
  const float fillRight = static_cast<float>(bar.left) +
                          static_cast<float>(bar.width()) * std::clamp(barPercent, 0, 100) / 100;
  for (int32_t y = 0; y < height; ++y) {
    uint32_t* row = pixels + static_cast<size_t>(y) * width;
    const float centreY = static_cast<float>(y) + 0.5f;
    for (int32_t x = 0; x < width; ++x) {
      const float centreX = static_cast<float>(x) + 0.5f;
      uint32_t white = TextCover(row[x]);
      if (Inside(bar, x, y)) white = std::max(white, BarCover(centreX, centreY, bar, fillRight));
      const float shape = RoundedCover(centreX, centreY, static_cast<float>(width),
                                       static_cast<float>(height), radius);
      row[x] = PanelPixel(white, static_cast<uint32_t>(shape * kFull + 0.5f));
    }
  }
}
