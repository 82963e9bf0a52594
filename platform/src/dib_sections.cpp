// DIB sections (32-bit BI_RGB, top-down or bottom-up) and reading their pixels.

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "gdi_state.h"

namespace platform {

namespace {

// Clears the caller's pixel pointer as well, so a failed call leaves no stale address behind; the
// null result lets callers return it directly.
HBITMAP Fail(DWORD error, void** bitsOut) {
  if (bitsOut != nullptr) *bitsOut = nullptr;
  SetLastError(error);
  return nullptr;
}

// Checks only what makes a header malformed; a sound header in a format not drawn here gets a
// different error.
bool IsValidHeader(const BITMAPINFOHEADER& header) {
  return header.biSize >= sizeof(BITMAPINFOHEADER) && header.biWidth > 0 && header.biHeight != 0 &&
         header.biPlanes == 1;
}

// Formats that Windows accepts but this layer does not draw.
bool IsSupportedFormat(const BITMAPINFOHEADER& header) {
  return header.biBitCount == 32 && header.biCompression == BI_RGB;
}

COLORREF ReadPixel(const Bitmap& bitmap, int x, int y) {
  const uint8_t* row = bitmap.row(y);
  if (bitmap.bitsPerPixel == 1) {
    // The leftmost pixel is the top bit of its byte: x = 10 reads byte 1 and shifts by 5.
    const bool set = (row[x / 8] >> (7 - x % 8)) & 1;
    return set ? RGB(255, 255, 255) : RGB(0, 0, 0);
  }
  const uint8_t* pixel = row + 4 * x;  // blue, green, red, unused
  return RGB(pixel[2], pixel[1], pixel[0]);
}

}  // namespace

}  // namespace platform

HBITMAP WINAPI CreateDIBSection(HDC, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                                HANDLE hSection, DWORD) {
  if (pbmi == nullptr || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS) ||
      !platform::IsValidHeader(pbmi->bmiHeader)) {
    return platform::Fail(ERROR_INVALID_PARAMETER, ppvBits);
  }
  const BITMAPINFOHEADER& header = pbmi->bmiHeader;
  if (!platform::IsSupportedFormat(header) || hSection != nullptr) {
    return platform::Fail(ERROR_CALL_NOT_IMPLEMENTED, ppvBits);
  }
  // Widened before negating, because the lowest 32-bit value has no positive 32-bit counterpart.
  const int64_t height = header.biHeight < 0 ? -int64_t{header.biHeight} : header.biHeight;
  // Rows of 4-byte pixels are already aligned to 4 bytes, so no padding is added: width 3 gives 12
  // bytes.
  const int64_t stride = 4 * int64_t{header.biWidth};
  const int64_t size = stride * height;
  if (size > std::numeric_limits<int32_t>::max()) {
    return platform::Fail(ERROR_NOT_ENOUGH_MEMORY, ppvBits);
  }
  // Zeroed memory makes a new bitmap read as black.
  auto* pixels = static_cast<uint8_t*>(std::calloc(1, static_cast<size_t>(size)));
  if (pixels == nullptr) return platform::Fail(ERROR_NOT_ENOUGH_MEMORY, ppvBits);

  auto object = std::make_unique<platform::GdiObject>(OBJ_BITMAP);
  platform::Bitmap& bitmap = object->bitmap;
  bitmap.width = header.biWidth;
  bitmap.height = static_cast<LONG>(height);
  bitmap.bitsPerPixel = header.biBitCount;
  bitmap.stride = static_cast<LONG>(stride);
  bitmap.topDown = header.biHeight < 0;
  bitmap.dibSection = true;
  bitmap.header = header;
  // Only the basic header was copied, so the size must say so even if the caller's header was
  // longer.
  bitmap.header.biSize = sizeof(BITMAPINFOHEADER);
  // From here the bitmap owns the pixels; the address given to the caller is borrowed and must not
  // be freed.
  bitmap.pixels.reset(pixels);
  if (ppvBits != nullptr) *ppvBits = pixels;
  // The lock is needed only now, since no other thread can reach the object before it is inserted.
  std::lock_guard<std::mutex> lock(platform::GdiMutex());
  return static_cast<HBITMAP>(platform::InsertGdiObject(std::move(object)));
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  std::lock_guard<std::mutex> lock(platform::GdiMutex());
  const platform::DeviceContext* deviceContext = platform::FindDeviceContext(hdc);
  if (deviceContext == nullptr || !deviceContext->memory) return CLR_INVALID;
  const platform::GdiObject* object = platform::FindGdiObject(deviceContext->bitmap);
  if (object == nullptr) return CLR_INVALID;
  const platform::Bitmap& bitmap = object->bitmap;
  // Besides giving the Win32 result, this keeps ReadPixel, which checks nothing, inside the pixel
  // memory.
  if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) return CLR_INVALID;
  return platform::ReadPixel(bitmap, x, y);
}
