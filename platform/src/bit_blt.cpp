// BitBlt with SRCCOPY between memory DCs that hold 32-bit DIB sections.

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "gdi_state.h"

namespace platform {

namespace {

// The rectangle actually copied, as offsets from the requested corners.
struct CopySpan {
  int64_t first;
  int64_t end;
};

// Clips one axis of the copy to both bitmaps.
CopySpan ClipAxis(int64_t destination, int64_t source, int64_t extent, int64_t destinationSize,
                  int64_t sourceSize) {
  const int64_t first = std::max<int64_t>({0, -destination, -source});
  const int64_t end = std::min({extent, destinationSize - destination, sourceSize - source});
  return CopySpan{first, std::max(first, end)};
}

// The bitmap that a DC holds, when it is a DIB section this layer can copy.
const Bitmap* CopyableBitmap(const DeviceContext& deviceContext) {
  const GdiObject* object = FindGdiObject(deviceContext.bitmap);
  if (object == nullptr || !object->bitmap.dibSection) return nullptr;
  return &object->bitmap;
}

void CopyRows(const Bitmap& destination, int64_t x, int64_t y, const Bitmap& source, int64_t x1,
              int64_t y1, CopySpan columns, CopySpan rows) {
  const size_t rowBytes = static_cast<size_t>(4 * (columns.end - columns.first));
  if (rowBytes == 0) return;
  // Within one bitmap, copy away from the overlap: bottom rows first when moving down.
  const bool upwards = &destination == &source && y > y1;
  for (int64_t step = rows.first; step < rows.end; ++step) {
    const int64_t row = upwards ? rows.end - 1 - (step - rows.first) : step;
    uint8_t* to = destination.row(static_cast<LONG>(y + row)) + 4 * (x + columns.first);
    const uint8_t* from = source.row(static_cast<LONG>(y1 + row)) + 4 * (x1 + columns.first);
    std::memmove(to, from, rowBytes);
  }
}

// A negative extent runs backwards from the given corner, which it includes (as in Wine).
void Normalise(int64_t& position, int64_t& sourcePosition, int64_t& extent) {
  if (extent >= 0) return;
  position += extent + 1;
  sourcePosition += extent + 1;
  extent = -extent;
}

}  // namespace

}  // namespace platform

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  std::lock_guard<std::mutex> lock(platform::GdiMutex());
  const platform::DeviceContext* destinationDC = platform::FindDeviceContext(hdc);
  const platform::DeviceContext* sourceDC = platform::FindDeviceContext(hdcSrc);
  if (destinationDC == nullptr || sourceDC == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const platform::Bitmap* destination = platform::CopyableBitmap(*destinationDC);
  const platform::Bitmap* source = platform::CopyableBitmap(*sourceDC);
  if (rop != SRCCOPY || destination == nullptr || source == nullptr) {
    // Other raster operations, screen DCs and device-dependent bitmaps are not drawn here.
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
  }
  int64_t left = x, top = y, width = cx, height = cy, sourceLeft = x1, sourceTop = y1;
  platform::Normalise(left, sourceLeft, width);
  platform::Normalise(top, sourceTop, height);
  const platform::CopySpan columns =
      platform::ClipAxis(left, sourceLeft, width, destination->width, source->width);
  const platform::CopySpan rows =
      platform::ClipAxis(top, sourceTop, height, destination->height, source->height);
  platform::CopyRows(*destination, left, top, *source, sourceLeft, sourceTop, columns, rows);
  return TRUE;
}
