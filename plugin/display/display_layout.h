#pragma once
// Where the on-screen display's panel goes and how its parts are laid out, from the monitor's
// rectangle, the system's DPI and the measured text: plain arithmetic, so that it can be
// checked for any monitor.

#include <cstdint>

struct PixelRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
};

enum class DisplayPlace { kBottom, kTop, kCentre };

// The first line's text height: about a twentieth of the monitor's height, so that it reads
// from across the room on any screen, and never less than 20 points at the DPI.
int32_t FirstLineHeight(int32_t monitorHeight, uint32_t dpi);
// The second line is smaller.
int32_t SecondLineHeight(int32_t firstLineHeight);

struct DisplayContent {
  int32_t firstLineHeight = 0;
  int32_t firstLineWidth = 0;   // measured in the first line's font
  int32_t secondLineWidth = 0;  // in the second line's font; 0 without a second line
  bool secondLine = false;
  bool bar = false;
};

// Panel-relative rectangles of the parts and the panel's place on the screen.
struct DisplayLayout {
  PixelRect panel;  // screen coordinates, within the monitor
  PixelRect firstLine;
  PixelRect secondLine;  // empty without a second line
  PixelRect bar;         // the whole track; empty without a bar
  int32_t cornerRadius = 0;
};

DisplayLayout LayOutDisplay(const PixelRect& monitor, const DisplayContent& content,
                            DisplayPlace place);
