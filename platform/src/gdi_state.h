#pragma once
// The GDI's objects and device contexts: bitmaps (DIB sections in memory), pens, brushes and
// fonts (their logical descriptions), and DCs with their selected objects and drawing state.
// One lock guards all of it; the helpers below expect the caller to hold GdiMutex().

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace platform {

struct FreeDeleter {
  void operator()(uint8_t* block) const { std::free(block); }
};

struct Bitmap {
  // Start of logical row y (row 0 is the top of the picture).
  uint8_t* row(LONG y) const {
    const LONG storedRow = topDown ? y : height - 1 - y;
    return pixels.get() + static_cast<ptrdiff_t>(storedRow) * stride;
  }

  LONG width = 0;
  LONG height = 0;  // always positive; topDown tells the row order
  WORD bitsPerPixel = 0;
  LONG stride = 0;
  bool topDown = false;
  bool dibSection = false;
  BITMAPINFOHEADER header{};  // as given to CreateDIBSection
  std::unique_ptr<uint8_t, FreeDeleter> pixels;
};

struct GdiObject {
  explicit GdiObject(DWORD objectType) : type(objectType) {}

  const DWORD type;  // OBJ_BITMAP, OBJ_PEN, OBJ_BRUSH or OBJ_FONT
  bool stock = false;
  int selectionCount = 0;      // DCs that hold the object (not counted for stock objects)
  bool deletePending = false;  // deleted while selected: freed when the last DC lets go
  Bitmap bitmap;
  LOGPEN pen{};
  LOGBRUSH brush{};
  LOGFONTA font{};
};

struct DeviceContext {
  bool memory = false;  // a memory DC; otherwise a DC of the (pixel-less) screen
  HGDIOBJ bitmap = nullptr;
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
  int graphicsMode = GM_COMPATIBLE;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF backgroundColor = RGB(255, 255, 255);
  int backgroundMode = OPAQUE;
  int stretchMode = BLACKONWHITE;
};

std::mutex& GdiMutex();

HGDIOBJ InsertGdiObject(std::unique_ptr<GdiObject> object);
// A live object (not deleted, not pending deletion), or null.
GdiObject* FindGdiObject(HGDIOBJ handle);
// Counts one more DC holding the object.
void CountSelection(HGDIOBJ handle);
// Counts one DC less; frees an object whose deletion was pending on it.
void CountDeselection(HGDIOBJ handle);
// Frees the object now, or once no DC holds it; stock objects are never freed.
void DeleteGdiObject(HGDIOBJ handle);

// A new DC holding the default bitmap and the default pen, brush and font.
HDC InsertDeviceContext(bool memory);
DeviceContext* FindDeviceContext(HDC handle);
// Lets go of the DC's objects and frees it.
void RemoveDeviceContext(HDC handle);

// Stock objects, made on first use; null for an index without one.
HGDIOBJ StockObject(int index);
// The 1 x 1 monochrome bitmap that a new memory DC holds.
HGDIOBJ DefaultBitmap();

}  // namespace platform
