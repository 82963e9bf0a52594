#pragma once
// Reading back what a window shows in its client area.

#include <windows.h>

#include <cstdint>
#include <vector>

struct CapturedPixels {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;  // top-down rows of blue, green, red, unused
};

// Copies the client area of window as it is on screen; false when nothing could be read.
bool CaptureClientArea(HWND window, CapturedPixels& captured);
