#pragma once
// Reading back what a window, or the screen, shows.

#include <windows.h>

#include <cstdint>
#include <vector>

struct CapturedPixels {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;  // top-down rows of blue, green, red, unused
};

// Copies the rectangle of width by height at (left, top) of source; false when nothing could be
// read.
bool CaptureFromDeviceContext(HDC source, int32_t left, int32_t top, int32_t width, int32_t height,
                              CapturedPixels& captured);
// Copies the client area of window as it is on screen; false when nothing could be read.
bool CaptureClientArea(HWND window, CapturedPixels& captured);
