// The panel's proportions follow the first line's height; its width follows the text between a
// lower bound (a bar gets a steady width, so that a held volume button does not resize it) and
// nine tenths of the monitor.
#include "plugin/display/display_layout.h"

#include <algorithm>

namespace {

constexpr int32_t kMonitorHeightPerLine = 20;
constexpr int32_t kLeastPoints = 20;
constexpr int32_t kPointsPerInch = 72;

// In sixteenths of the first line's height.
constexpr int32_t kSixteenths = 16;
constexpr int32_t kSecondLineSixteenths = 11;
constexpr int32_t kSidePadding = 14;
constexpr int32_t kEndPadding = 7;
constexpr int32_t kLineGap = 2;
constexpr int32_t kBarGap = 6;
constexpr int32_t kBarHeight = 5;
constexpr int32_t kCornerRadius = 8;
constexpr int32_t kLeastTextWidth = 64;  // 4 lines' heights
constexpr int32_t kBarWidth = 160;       // 10 lines' heights
// The margin from the monitor's top or bottom edge, in hundredths of its height.
constexpr int32_t kEdgeMarginHundredths = 8;

int32_t Part(int32_t lineHeight, int32_t sixteenths) {
  return (lineHeight * sixteenths + kSixteenths / 2) / kSixteenths;
}

PixelRect RectAt(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {left, top, left + width, top + height};
}

int32_t PanelTop(const PixelRect& monitor, int32_t panelHeight, DisplayPlace place) {
  const int32_t margin = monitor.height() * kEdgeMarginHundredths / 100;
  switch (place) {
    case DisplayPlace::kTop:
      return monitor.top + margin;
    case DisplayPlace::kCentre:
      return monitor.top + (monitor.height() - panelHeight) / 2;
    case DisplayPlace::kBottom:
      break;
  }
  return monitor.bottom - margin - panelHeight;
}

}  // namespace

int32_t FirstLineHeight(int32_t monitorHeight, uint32_t dpi) {
  const auto least = static_cast<int32_t>(kLeastPoints * dpi / kPointsPerInch);
  return std::max(monitorHeight / kMonitorHeightPerLine, least);
}

int32_t SecondLineHeight(int32_t firstLineHeight) {
  return Part(firstLineHeight, kSecondLineSixteenths);
}

DisplayLayout LayOutDisplay(const PixelRect& monitor, const DisplayContent& content,
                            DisplayPlace place) {
  const int32_t line = content.firstLineHeight;
  const int32_t side = Part(line, kSidePadding);
  const int32_t end = Part(line, kEndPadding);
  const int32_t leastText = Part(line, content.bar ? kBarWidth : kLeastTextWidth);
  const int32_t mostText = std::max(monitor.width() * 9 / 10 - 2 * side, leastText);
  const int32_t textWidth =
      std::clamp(std::max(content.firstLineWidth, content.secondLine ? content.secondLineWidth : 0),
                 leastText, mostText);

  DisplayLayout layout;
  layout.cornerRadius = Part(line, kCornerRadius);
  int32_t y = end;
  layout.firstLine = RectAt(side, y, textWidth, line);
  y += line;
  if (content.secondLine) {
    y += Part(line, kLineGap);
    const int32_t second = SecondLineHeight(line);
    layout.secondLine = RectAt(side, y, textWidth, second);
    y += second;
  }
  if (content.bar) {
    y += Part(line, kBarGap);
    layout.bar = RectAt(side, y, textWidth, std::max(Part(line, kBarHeight), 2));
    y += layout.bar.height() + Part(line, kBarGap) / 2;
  }
  const int32_t width = std::min(textWidth + 2 * side, monitor.width());
  const int32_t height = std::min(y + end, monitor.height());
  const int32_t left = monitor.left + (monitor.width() - width) / 2;
  layout.panel = RectAt(left, PanelTop(monitor, height, place), width, height);
  return layout;
}
