// The display's layout for monitors of any size, place and DPI, and the composition of its
// picture: pixel arithmetic checked without a screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "plugin/display/display_composition.h"
#include "plugin/display/display_layout.h"

namespace {

// Checks the display's arithmetic in two halves. The first feeds made-up text widths and the
// height from FirstLineHeight through LayOutDisplay for several monitors and compares the
// rectangles. The second hands ComposeDisplay a fixed layout and a pixel buffer and reads single
// pixels back. The panel is in the same coordinates as the monitor, while the lines and the bar
// are relative to the panel's own corner.
struct MonitorCase {
  const char* name;
  PixelRect monitor;
  uint32_t dpi;
};

class DisplayLayoutTest : public testing::TestWithParam<MonitorCase> {};

// The width stands in for a measured text, so no font is needed; the line height still comes from
// the monitor, as the layout expects.
DisplayContent OneLine(const MonitorCase& monitor, int32_t width, bool bar) {
  DisplayContent content;
  content.firstLineHeight = FirstLineHeight(monitor.monitor.height(), monitor.dpi);
  content.firstLineWidth = width;
  content.bar = bar;
  return content;
}

// Touching edges count as within.
void ExpectWithin(const PixelRect& inner, const PixelRect& outer) {
  EXPECT_GE(inner.left, outer.left);
  EXPECT_GE(inner.top, outer.top);
  EXPECT_LE(inner.right, outer.right);
  EXPECT_LE(inner.bottom, outer.bottom);
}

TEST_P(DisplayLayoutTest, ThePanelLiesOnTheMonitorCentredAcrossItInEachPlace) {
  const PixelRect& monitor = GetParam().monitor;
  for (const DisplayPlace place :
       {DisplayPlace::kBottom, DisplayPlace::kTop, DisplayPlace::kCentre}) {
    const DisplayLayout layout = LayOutDisplay(monitor, OneLine(GetParam(), 300, true), place);
    const PixelRect& panel = layout.panel;
    ExpectWithin(panel, monitor);
    // An odd remainder can't be split evenly: 1219 free pixels become 609 and 610, hence the
    // tolerance of 1.
    EXPECT_LE(std::abs((panel.left - monitor.left) - (monitor.right - panel.right)), 1);
    const int32_t above = panel.top - monitor.top;
    const int32_t below = monitor.bottom - panel.bottom;
    if (place == DisplayPlace::kBottom) {
      // Holds when less than a quarter of the free height lies below the panel.
      EXPECT_GT(above, 3 * below);
    } else if (place == DisplayPlace::kTop) {
      EXPECT_GT(below, 3 * above);
    } else {
      EXPECT_LE(std::abs(above - below), 1);
    }
    // The line and the bar are measured from the panel's corner, so they are held against a
    // rectangle at 0,0 even when the monitor starts elsewhere.
    const PixelRect inside = {0, 0, panel.width(), panel.height()};
    ExpectWithin(layout.firstLine, inside);
    ExpectWithin(layout.bar, inside);
    EXPECT_GE(layout.bar.top, layout.firstLine.bottom);
  }
}

TEST_P(DisplayLayoutTest, TheTextIsATwentiethOfTheMonitorsHeightOrTwentyPointsAtTheDpi) {
  const MonitorCase& monitor = GetParam();
  const int32_t height = FirstLineHeight(monitor.monitor.height(), monitor.dpi);
  // FullHd takes the height: 1080 / 20 is 54 against 20 * 96 / 72 = 26. SmallAtHighDpi is the one
  // case that takes the points: 600 / 20 is 30 against 20 * 192 / 72 = 53.
  EXPECT_EQ(height, std::max<int32_t>(monitor.monitor.height() / 20, 20 * monitor.dpi / 72));
  const DisplayLayout layout =
      LayOutDisplay(monitor.monitor, OneLine(monitor, 100, false), DisplayPlace::kBottom);
  EXPECT_EQ(layout.firstLine.height(), height);
}

TEST_P(DisplayLayoutTest, TheWidthFollowsTheTextWithinItsLimits) {
  const MonitorCase& monitor = GetParam();
  // Text widths below are multiples of the line height, so the same checks suit every monitor. On
  // SmallAtHighDpi the longest text under the limit is 8 * 53 = 424 pixels, against a limit of
  // 720.
  const int32_t line = FirstLineHeight(monitor.monitor.height(), monitor.dpi);
  auto panelWidth = [&](int32_t textWidth, bool bar) {
    return LayOutDisplay(monitor.monitor, OneLine(monitor, textWidth, bar), DisplayPlace::kBottom)
        .panel.width();
  };
  // Short texts share a least width; a bar gets a wider, steady one.
  EXPECT_EQ(panelWidth(1, false), panelWidth(line, false));
  EXPECT_GT(panelWidth(1, true), panelWidth(1, false));
  // With a bar, texts of two and three line heights must give the same panel width, so a small
  // change of text does not resize the panel.
  EXPECT_EQ(panelWidth(line * 2, true), panelWidth(line * 3, true));
  // A longer text widens the panel by its own growth.
  EXPECT_EQ(panelWidth(line * 8, false) - panelWidth(line * 7, false), line);
  // Never beyond nine tenths of the monitor.
  EXPECT_LE(panelWidth(monitor.monitor.width() * 4, false), monitor.monitor.width() * 9 / 10);
}

// Both layouts share the first line's width and the place, so the second line alone accounts for
// the taller panel.
TEST_P(DisplayLayoutTest, ASecondLineIsSmallerAndBelowTheFirst) {
  DisplayContent content = OneLine(GetParam(), 200, false);
  content.secondLine = true;
  content.secondLineWidth = 150;
  const DisplayLayout two = LayOutDisplay(GetParam().monitor, content, DisplayPlace::kTop);
  const DisplayLayout one =
      LayOutDisplay(GetParam().monitor, OneLine(GetParam(), 200, false), DisplayPlace::kTop);
  EXPECT_GE(two.secondLine.top, two.firstLine.bottom);
  EXPECT_LT(two.secondLine.height(), two.firstLine.height());
  EXPECT_GT(two.panel.height(), one.panel.height());
}

// Two monitors start away from 0,0, one of them at negative coordinates, which exposes a layout
// that leaves out the monitor's left or top.
INSTANTIATE_TEST_SUITE_P(
    Monitors, DisplayLayoutTest,
    testing::Values(MonitorCase{"FullHd", {0, 0, 1920, 1080}, 96},
                    MonitorCase{"FourKRightOfTheFirst", {1920, 0, 5760, 2160}, 144},
                    MonitorCase{"LeftAndAboveTheFirst", {-1280, -200, 0, 824}, 96},
                    MonitorCase{"SmallAtHighDpi", {0, 0, 800, 600}, 192},
                    MonitorCase{"Portrait", {0, 0, 1080, 1920}, 120}),
    [](const testing::TestParamInfo<MonitorCase>& info) { return info.param.name; });

// At 96 dpi the points give 26, so the monitor's height decides on both: 720 / 20 = 36 and 2160 /
// 20 = 108, a ratio of 3. The tolerance leaves room for whole-pixel rounding.
TEST(DisplayLayoutTest, ABiggerMonitorGetsABiggerPanel) {
  const auto panelOf = [](const PixelRect& monitor) {
    DisplayContent content;
    content.firstLineHeight = FirstLineHeight(monitor.height(), 96);
    content.firstLineWidth = content.firstLineHeight * 5;
    content.bar = true;
    return LayOutDisplay(monitor, content, DisplayPlace::kBottom).panel;
  };
  const PixelRect small = panelOf({0, 0, 1280, 720});
  const PixelRect large = panelOf({0, 0, 3840, 2160});
  EXPECT_NEAR(static_cast<double>(large.height()) / small.height(), 3.0, 0.1);
  EXPECT_NEAR(static_cast<double>(large.width()) / small.width(), 3.0, 0.1);
}

// --- The picture.

struct Picture {
  int32_t width;
  int32_t height;
  // Row by row without padding, alpha in the top byte, then red, green and blue.
  std::vector<uint32_t> pixels;
  uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

uint32_t Alpha(uint32_t pixel) { return pixel >> 24; }
uint32_t Green(uint32_t pixel) { return (pixel >> 8) & 0xFF; }

// The panel starts at 0,0 and is as large as the picture, so these coordinates can be used
// directly as pixel positions.
DisplayLayout BarLayout() {
  DisplayLayout layout;
  layout.panel = {0, 0, 400, 100};
  layout.firstLine = {20, 10, 380, 50};
  layout.bar = {20, 70, 380, 82};
  layout.cornerRadius = 16;
  return layout;
}

// The buffer is both input and output: it goes in holding the text mask and comes back as the
// finished picture.
Picture Compose(const DisplayLayout& layout, int barPercent, std::vector<uint32_t> mask = {}) {
  Picture picture{layout.panel.width(), layout.panel.height(), std::move(mask)};
  // An empty mask grows to all zeros, meaning no text; a mask of full size keeps its contents.
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height, 0);
  ComposeDisplay(picture.pixels.data(), picture.width, picture.height, layout, barPercent);
  return picture;
}

TEST(DisplayPictureTest, TheCornersAreClearAndThePanelDarkAndTranslucent) {
  const Picture picture = Compose(BarLayout(), -1);
  for (const auto& [x, y] :
       std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {399, 0}, {0, 99}, {399, 99}}) {
    EXPECT_EQ(picture.at(x, y), 0u) << x << "," << y;
  }
  const uint32_t inside = picture.at(200, 30);
  EXPECT_EQ(Alpha(inside), kPanelOpacity);
  // The colour is stored already multiplied by the opacity, with the division by 255 rounding
  // down.
  EXPECT_EQ(Green(inside), ((kPanelColour >> 8) & 0xFF) * kPanelOpacity / 255);
  // The straight edges are whole.
  EXPECT_EQ(Alpha(picture.at(200, 0)), kPanelOpacity);
  EXPECT_EQ(Alpha(picture.at(0, 50)), kPanelOpacity);
}

TEST(DisplayPictureTest, EveryPixelIsPremultiplied) {
  std::vector<uint32_t> mask(400 * 100, 0);
  for (size_t index = 0; index < mask.size(); index += 7) mask[index] = 0x00808080u * (index % 3);
  const Picture picture = Compose(BarLayout(), 40, mask);
  for (const uint32_t pixel : picture.pixels) {
    const uint32_t alpha = Alpha(pixel);
    // A premultiplied channel can't exceed its alpha: at alpha 128 even white is stored as 128.
    ASSERT_LE((pixel >> 16) & 0xFF, alpha);
    ASSERT_LE(Green(pixel), alpha);
    ASSERT_LE(pixel & 0xFF, alpha);
  }
}

TEST(DisplayPictureTest, TextDrawnInTheMaskBecomesOpaqueWhite) {
  std::vector<uint32_t> mask(400 * 100, 0);
  // The mask's alpha byte is 0 here, so the opaque alpha expected below has to come from the
  // composition.
  mask[30 * 400 + 200] = 0x00FFFFFF;
  mask[30 * 400 + 201] = 0x00808080;
  const Picture picture = Compose(BarLayout(), -1, mask);
  EXPECT_EQ(picture.at(200, 30), 0xFFFFFFFFu);
  // Half-covered text is a blend: white gives about 128 and the panel's share lifts it above that,
  // but not to full white.
  EXPECT_GT(Green(picture.at(201, 30)), 128u);
  EXPECT_LT(Green(picture.at(201, 30)), 255u);
}

// The bar's middle row: white up to the percentage of the track, the dimmer track beyond.
class DisplayBarTest : public testing::TestWithParam<int> {};

TEST_P(DisplayBarTest, TheBarIsFilledToItsPercentage) {
  const DisplayLayout layout = BarLayout();
  const Picture picture = Compose(layout, GetParam());
  const int32_t row = (layout.bar.top + layout.bar.bottom) / 2;
  int32_t white = 0;
  int32_t track = 0;
  for (int32_t x = layout.bar.left; x < layout.bar.right; ++x) {
    // Each comparison adds 0 or 1. Pixels blended at the ends of the fill may fall in neither
    // count.
    const uint32_t green = Green(picture.at(x, row));
    white += green == 255;
    track += green > 60 && green < 130;
  }
  // The bar is 360 pixels wide, so 37 percent expects 133 white pixels and 227 of track, each
  // within 2.
  const int32_t expected = layout.bar.width() * GetParam() / 100;
  EXPECT_NEAR(white, expected, 2);
  EXPECT_NEAR(track, layout.bar.width() - expected, 2);
  // Nothing of the bar above or below its track.
  EXPECT_EQ(picture.at(layout.bar.left + 10, layout.bar.top - 1),
            picture.at(layout.bar.left + 10, layout.bar.bottom + 1));
}

// At 0 and 100 one of the two counts is expected to be zero, and 1 percent is just 3 pixels.
INSTANTIATE_TEST_SUITE_P(Percentages, DisplayBarTest, testing::Values(0, 1, 37, 62, 99, 100));

// The percentage is 100, yet the empty rectangle must win: a pixel in the bar's usual rows matches
// the plain panel.
TEST(DisplayPictureTest, NoBarWithoutItsRectangle) {
  DisplayLayout layout = BarLayout();
  layout.bar = {};
  const Picture picture = Compose(layout, 100);
  EXPECT_EQ(picture.at(200, 76), picture.at(200, 30));
}

}  // namespace
