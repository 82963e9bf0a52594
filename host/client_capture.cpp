// Copying a rectangle of a device context (a window's, or the screen's) into a 32-bit DIB
// section.
#include "host/client_capture.h"

#include <cstring>

bool CaptureFromDeviceContext(HDC source, int32_t left, int32_t top, int32_t width, int32_t height,
                              CapturedPixels& captured) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows top-down, so the first byte of bits belongs to the top left
  // pixel.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC memoryDC = CreateCompatibleDC(source);
  HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool copied = false;
  if (memoryDC != nullptr && bitmap != nullptr) {
    HGDIOBJ previous = SelectObject(memoryDC, bitmap);
    copied = BitBlt(memoryDC, 0, 0, width, height, source, left, top, SRCCOPY) != 0;
    // GDI may batch its drawing; the copy has to be finished before bits is read directly.
    GdiFlush();
    // A bitmap still selected into a device context can't be deleted, so the previous one goes
    // back first.
    SelectObject(memoryDC, previous);
  }
  if (copied) {
    captured.width = width;
    captured.height = height;
    // Rows of 32-bit pixels need no padding: 10 by 3 pixels take 120 bytes. The cast comes first
    // so that the product is computed as size_t.
    captured.pixels.resize(static_cast<size_t>(width) * height * 4);
    // The section's memory goes with the bitmap, so the pixels are copied out before DeleteObject.
    std::memcpy(captured.pixels.data(), bits, captured.pixels.size());
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  if (memoryDC != nullptr) DeleteDC(memoryDC);
  return copied;
}

bool CaptureClientArea(HWND window, CapturedPixels& captured) {
  RECT client = {};
  // A client rectangle starts at (0, 0), so right and bottom are its width and height.
  if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return false;
  HDC windowDC = GetDC(window);
  if (windowDC == nullptr) return false;
  const bool copied =
      CaptureFromDeviceContext(windowDC, 0, 0, client.right, client.bottom, captured);
  ReleaseDC(window, windowDC);
  return copied;
}
