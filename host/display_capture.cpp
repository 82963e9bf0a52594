// The display's rectangle copied from the screen's DC: what the layered window shows,
// composed by the system over whatever lies beneath it.
#include "host/display_capture.h"

#include <cstring>
#include <vector>

#include "host/bitmap_file.h"
#include "host/client_capture.h"

namespace {

// True when the pixels are not all alike: a display that did not reach the screen leaves a
// plain rectangle of what was beneath.
bool ShowsSomething(const std::vector<uint8_t>& pixels) {
  for (size_t index = 4; index < pixels.size(); index += 4) {
    if (std::memcmp(&pixels[index], pixels.data(), 3) != 0) return true;
  }
  return false;
}

bool CopyScreenRect(const RECT& rect, CapturedPixels& captured) {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return false;
  const bool copied = CaptureFromDeviceContext(screen, rect.left, rect.top, rect.right - rect.left,
                                               rect.bottom - rect.top, captured);
  ReleaseDC(nullptr, screen);
  return copied;
}

}  // namespace

bool CaptureDisplay(HWND display, const std::string& path) {
  RECT rect = {};
  if (!GetWindowRect(display, &rect) || rect.right <= rect.left || rect.bottom <= rect.top) {
    return false;
  }
  CapturedPixels captured;
  if (!CopyScreenRect(rect, captured) || !ShowsSomething(captured.pixels)) return false;
  return WriteBitmapFile(path, captured.pixels.data(), captured.width, captured.height);
}
