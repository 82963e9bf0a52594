// Each pixel is white laid over the panel in proportion to its cover (text or bar), through a
// table of the 256 results; the pixels of the rounded corners are then scaled by how much of
// them the panel covers. The corners and the bar's ends are smoothed by the distance of the
// pixel's centre to their circles. Only the corners and the bar's rows need arithmetic beyond
// the table, so that an update costs little more than a pass over the pixels.
#include "plugin/display/display_composition.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kFull = 255;

// How much of the pixel whose centre is (x, y) lies inside the circle of radius around
// (centreX, centreY), 0 to 1, from the distance of the centre to the circle's edge.
float CircleCover(float x, float y, float centreX, float centreY, float radius) {
  const float dx = x - centreX;
  const float dy = y - centreY;
  // sqrt, not hypot: hypot guards against overflow at many times the cost.
  const float distance = std::sqrt(dx * dx + dy * dy);
  return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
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
  // Between the round ends only the distance from the middle line counts.
  const float pill = nearestX == x ? std::clamp(radius - std::fabs(y - centreY) + 0.5f, 0.0f, 1.0f)
                                   : CircleCover(x, y, nearestX, centreY, radius);
  const float filled = pill * std::clamp(fillRight - x + 0.5f, 0.0f, 1.0f);
  const float level = filled + (pill - filled) * kBarTrackLevel / kFull;
  return static_cast<uint32_t>(level * kFull + 0.5f);
}

// Premultiplied: white at cover over the panel.
uint32_t PanelPixel(uint32_t white) {
  auto over = [white](uint32_t panelValue) {
    return white + panelValue * kPanelOpacity / kFull * (kFull - white) / kFull;
  };
  return over(kFull) << 24 | over((kPanelColour >> 16) & 0xFF) << 16 |
         over((kPanelColour >> 8) & 0xFF) << 8 | over(kPanelColour & 0xFF);
}

// The panel's pixel for each cover of white.
struct PanelTable {
  uint32_t pixel[kFull + 1] = {};
  PanelTable() {
    for (uint32_t white = 0; white <= kFull; ++white) pixel[white] = PanelPixel(white);
  }
};

// A premultiplied pixel scaled by cover (0 to 1).
uint32_t Scaled(uint32_t pixel, float cover) {
  const auto factor = static_cast<uint32_t>(cover * kFull + 0.5f);
  uint32_t scaled = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    scaled |= ((pixel >> shift & 0xFF) * factor / kFull) << shift;
  }
  return scaled;
}

// The bar's rows: between its round ends and away from the fill's edge, a row holds one of two
// pixels, the fill's or the track's; the ends and the edge take the full arithmetic.
void ComposeBar(uint32_t* pixels, int32_t width, const PixelRect& bar, int barPercent,
                const PanelTable& table) {
  const float fillRight = static_cast<float>(bar.left) +
                          static_cast<float>(bar.width()) * std::clamp(barPercent, 0, 100) / 100;
  const float radius = static_cast<float>(bar.height()) / 2;
  const float middle = static_cast<float>(bar.top) + radius;
  const float straightLeft = static_cast<float>(bar.left) + radius;
  const float straightRight = static_cast<float>(bar.right) - radius;
  for (int32_t y = bar.top; y < bar.bottom; ++y) {
    uint32_t* row = pixels + static_cast<size_t>(y) * width;
    const float centreY = static_cast<float>(y) + 0.5f;
    const float across = std::clamp(radius - std::fabs(centreY - middle) + 0.5f, 0.0f, 1.0f);
    const uint32_t filled = table.pixel[static_cast<uint32_t>(across * kFull + 0.5f)];
    const uint32_t track = table.pixel[static_cast<uint32_t>(across * kBarTrackLevel + 0.5f)];
    for (int32_t x = bar.left; x < bar.right; ++x) {
      const float centreX = static_cast<float>(x) + 0.5f;
      const bool straight = centreX >= straightLeft && centreX <= straightRight;
      if (straight && centreX <= fillRight - 0.5f) {
        row[x] = filled;
      } else if (straight && centreX >= fillRight + 0.5f) {
        row[x] = track;
      } else {
        // The pixel holds the panel without white here: the bar lies apart from the text.
        row[x] = table.pixel[BarCover(centreX, centreY, bar, fillRight)];
      }
    }
  }
}

// Rounds off the corners: the pixels within radius of both a side and an end.
void RoundCorners(uint32_t* pixels, int32_t width, int32_t height, int32_t radius) {
  const auto r = static_cast<float>(radius);
  const auto right = static_cast<float>(width);
  const auto bottom = static_cast<float>(height);
  for (int32_t y = 0; y < height; ++y) {
    if (y >= radius && y < height - radius) continue;
    uint32_t* row = pixels + static_cast<size_t>(y) * width;
    const float centreY = static_cast<float>(y) + 0.5f;
    const float circleY = std::clamp(centreY, r, bottom - r);
    for (int32_t x = 0; x < width; ++x) {
      if (x == radius && width - radius > radius) x = width - radius;
      const float centreX = static_cast<float>(x) + 0.5f;
      const float circleX = std::clamp(centreX, r, right - r);
      row[x] = Scaled(row[x], CircleCover(centreX, centreY, circleX, circleY, r));
    }
  }
}

}  // namespace

void ComposeDisplay(uint32_t* pixels, int32_t width, int32_t height, const DisplayLayout& layout,
                    int barPercent) {
  static const PanelTable table;
  const size_t count = static_cast<size_t>(width) * height;
  for (size_t index = 0; index < count; ++index) {
    pixels[index] = table.pixel[TextCover(pixels[index])];
  }
  const PixelRect& bar = layout.bar;
  if (bar.width() > 0 && bar.height() > 0) ComposeBar(pixels, width, bar, barPercent, table);
  RoundCorners(pixels, width, height, std::min({layout.cornerRadius, width / 2, height / 2}));
}
