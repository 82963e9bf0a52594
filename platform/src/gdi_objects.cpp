// Pens, brushes, fonts and stock objects; deleting and describing GDI objects.

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "gdi_state.h"

namespace platform {

namespace {

// Takes GdiMutex() on behalf of the Create functions, which build their object before the lock is
// held. The mutex is not recursive, so code that already holds it must call InsertGdiObject
// directly.
HGDIOBJ Insert(std::unique_ptr<GdiObject> object) {
  std::lock_guard<std::mutex> lock(GdiMutex());
  return InsertGdiObject(std::move(object));
}

// Copies the description into the caller's buffer, at most `capacity` bytes of it.
template <typename Description>
int CopyDescription(const Description& description, int capacity, LPVOID buffer) {
  // A null buffer asks for the size needed. This test comes first, so the answer does not depend
  // on `capacity`: GetObjectA(pen, 0, nullptr) returns sizeof(LOGPEN).
  if (buffer == nullptr) return static_cast<int>(sizeof(Description));
  // Must precede the cast below: a capacity of -1 would turn into a huge size_t and the whole
  // description would be copied.
  if (capacity <= 0) return 0;
  // A short buffer gets a truncated copy, and the return value tells how much: with capacity 20, a
  // 60-byte LOGFONTA yields its first 20 bytes and the result 20.
  const size_t length = std::min(sizeof(Description), static_cast<size_t>(capacity));
  std::memcpy(buffer, &description, length);
  return static_cast<int>(length);
}

BITMAP DescribeBitmap(const Bitmap& bitmap) {
  // Only a DIB section exposes its pixels. The pointer is borrowed from the bitmap, so it is valid
  // only until the object is freed.
  return BITMAP{0,
                bitmap.width,
                bitmap.height,
                bitmap.stride,
                1,
                bitmap.bitsPerPixel,
                bitmap.dibSection ? bitmap.pixels.get() : nullptr};
}

DIBSECTION DescribeDibSection(const Bitmap& bitmap) {
  // Zero-initialised, so the members not assigned below (bit field masks, section handle and
  // offset) read as zero.
  DIBSECTION section{};
  section.dsBm = DescribeBitmap(bitmap);
  section.dsBmih = bitmap.header;
  section.dsBmih.biHeight = bitmap.height;  // Windows reports the height without the row order
  // Computed from the real row size instead of taken from the caller's header: a stride of 32 and
  // a height of 5 give 160.
  section.dsBmih.biSizeImage =
      static_cast<DWORD>(bitmap.stride) * static_cast<DWORD>(bitmap.height);
  return section;
}

// A DIB section is described fully when the buffer has room for a DIBSECTION.
int DescribeBitmapObject(const Bitmap& bitmap, int capacity, LPVOID buffer) {
  // With a null buffer even a DIB section falls through to the code below, so a size query answers
  // sizeof(BITMAP), not sizeof(DIBSECTION).
  if (bitmap.dibSection && buffer != nullptr && capacity >= static_cast<int>(sizeof(DIBSECTION))) {
    return CopyDescription(DescribeDibSection(bitmap), capacity, buffer);
  }
  // Bitmaps are never truncated, unlike pens, brushes and fonts: a buffer smaller than a BITMAP
  // gets nothing and the result is 0.
  if (buffer != nullptr && capacity < static_cast<int>(sizeof(BITMAP))) return 0;
  return CopyDescription(DescribeBitmap(bitmap), capacity, buffer);
}

// Each GdiObject carries all four descriptions, and `type` tells which one is meaningful. Fonts
// are handled by the default case, so a new object type needs its own case or it would be
// described as a font.
int Describe(const GdiObject& object, int capacity, LPVOID buffer) {
  switch (object.type) {
    case OBJ_BITMAP:
      return DescribeBitmapObject(object.bitmap, capacity, buffer);
    case OBJ_PEN:
      return CopyDescription(object.pen, capacity, buffer);
    case OBJ_BRUSH:
      return CopyDescription(object.brush, capacity, buffer);
    default:
      return CopyDescription(object.font, capacity, buffer);
  }
}

}  // namespace

}  // namespace platform

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
  auto pen = std::make_unique<platform::GdiObject>(OBJ_PEN);
  // LOGPEN keeps the width in the x member of a POINT; y is unused and stays 0.
  pen->pen = LOGPEN{static_cast<UINT>(iStyle), POINT{cWidth, 0}, color};
  return static_cast<HPEN>(platform::Insert(std::move(pen)));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  auto brush = std::make_unique<platform::GdiObject>(OBJ_BRUSH);
  brush->brush = LOGBRUSH{BS_SOLID, color, 0};
  return static_cast<HBRUSH>(platform::Insert(std::move(brush)));
}

HFONT WINAPI CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                         DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                         DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
                         DWORD iPitchAndFamily, LPCSTR pszFaceName) {
  // Only the logical description is kept: nothing is ever drawn with it.
  auto font = std::make_unique<platform::GdiObject>(OBJ_FONT);
  LOGFONTA& description = font->font;
  description.lfHeight = cHeight;
  description.lfWidth = cWidth;
  description.lfEscapement = cEscapement;
  description.lfOrientation = cOrientation;
  description.lfWeight = cWeight;
  description.lfItalic = static_cast<BYTE>(bItalic);
  description.lfUnderline = static_cast<BYTE>(bUnderline);
  description.lfStrikeOut = static_cast<BYTE>(bStrikeOut);
  description.lfCharSet = static_cast<BYTE>(iCharSet);
  description.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
  description.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
  description.lfQuality = static_cast<BYTE>(iQuality);
  description.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
  // The object's LOGFONTA starts zeroed, so copying at most 31 characters leaves the final byte as
  // the terminator. A null name leaves the face name empty.
  if (pszFaceName != nullptr) std::strncpy(description.lfFaceName, pszFaceName, LF_FACESIZE - 1);
  return static_cast<HFONT>(platform::Insert(std::move(font)));
}

HGDIOBJ WINAPI GetStockObject(int i) {
  // The lock is needed even for this look-up, because the first call may create the stock objects.
  std::lock_guard<std::mutex> lock(platform::GdiMutex());
  return platform::StockObject(i);
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
  std::lock_guard<std::mutex> lock(platform::GdiMutex());
  // DeleteGdiObject reports nothing, so validity is checked first. An object still selected into a
  // DC is only marked, yet TRUE is returned; a second call then gets FALSE because FindGdiObject
  // hides marked objects. Stock objects also give TRUE but stay alive.
  if (platform::FindGdiObject(ho) == nullptr) return FALSE;
  platform::DeleteGdiObject(ho);
  return TRUE;
}

DWORD WINAPI GetObjectType(HGDIOBJ h) {
  std::lock_guard<std::mutex> lock(platform::GdiMutex());
  if (const platform::GdiObject* object = platform::FindGdiObject(h)) return object->type;
  // Objects and DCs draw their handle values from one counter, so a value is never in both tables
  // and the order of the two look-ups does not matter.
  if (const platform::DeviceContext* deviceContext =
          platform::FindDeviceContext(static_cast<HDC>(h))) {
    return deviceContext->memory ? OBJ_MEMDC : OBJ_DC;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return 0;
}

int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv) {
  std::lock_guard<std::mutex> lock(platform::GdiMutex());
  const platform::GdiObject* object = platform::FindGdiObject(h);
  if (object == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // The description is copied under the lock, so no other thread can free the object between
  // look-up and copy.
  return platform::Describe(*object, c, pv);
}
