// The display's rectangle copied from the screen's DC: what the layered window shows,
// composed by the system over whatever lies beneath it.
#include "host/display_capture.h"

#include <cstring>
#include <vector>

#include "host/bitmap_file.h"

namespace {

// True when the pixels are not all alike: a display that did not reach the screen leaves a
// plain rectangle of what was beneath.
bool ShowsSomething(const std::vector<uint8_t>& pixels) {
  for (size_t index = 4; index < pixels.size(); index += 4) {
    if (std::memcmp(&pixels[index], pixels.data(), 3) != 0) return true;
  }
  return false;
}

bool CopyScreenRect(const RECT& rect, std::vector<uint8_t>& pixels) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool copied = false;
  if (memory != nullptr && bitmap != nullptr) {
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    copied = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY) != 0;
    GdiFlush();
    SelectObject(memory, previous);
  }
  if (copied) {
    const auto* first = static_cast<const uint8_t*>(bits);
    pixels.assign(first, first + static_cast<size_t>(width) * height * 4);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  if (memory != nullptr) DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return copied;
}

}  // namespace

bool CaptureDisplay(HWND display, const std::string& path) {
  RECT rect = {};
  if (!GetWindowRect(display, &rect) || rect.right <= rect.left || rect.bottom <= rect.top) {
    return false;
  }
  std::vector<uint8_t> pixels;
  if (!CopyScreenRect(rect, pixels) || !ShowsSomething(pixels)) return false;
  return WriteBitmapFile(path, pixels.data(), rect.right - rect.left, rect.bottom - rect.top);
}
