// Copying a window's client area from its device context into a 32-bit DIB section.
#include "host/client_capture.h"

#include <cstring>

bool CaptureClientArea(HWND window, CapturedPixels& captured) {
  RECT client = {};
  if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return false;
  const int32_t width = client.right;
  const int32_t height = client.bottom;
  HDC windowDC = GetDC(window);
  if (windowDC == nullptr) return false;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC memoryDC = CreateCompatibleDC(windowDC);
  HBITMAP bitmap = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool copied = false;
  if (memoryDC != nullptr && bitmap != nullptr) {
    HGDIOBJ previous = SelectObject(memoryDC, bitmap);
    copied = BitBlt(memoryDC, 0, 0, width, height, windowDC, 0, 0, SRCCOPY) != 0;
    GdiFlush();
    SelectObject(memoryDC, previous);
  }
  if (copied) {
    captured.width = width;
    captured.height = height;
    captured.pixels.resize(static_cast<size_t>(width) * height * 4);
    std::memcpy(captured.pixels.data(), bits, captured.pixels.size());
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  if (memoryDC != nullptr) DeleteDC(memoryDC);
  ReleaseDC(window, windowDC);
  return copied;
}
