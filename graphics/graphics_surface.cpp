/*
 * Builds, resizes and tears down the surface's GDI state: a memory DC, a 32-bit DIB section
 * selected into it, and a font, pen and brush. The constructor first puts the fields in their
 * empty state, then setup makes the DC, the bitmap and the drawing defaults in that order, as each
 * step needs the one before. A setup that fails runs release, so a null memoryDC marks a surface
 * that has nothing to draw on. resize swaps the bitmap alone and keeps the DC with its selected
 * tools.
 */
#include "graphics/graphics_surface.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "jpeg/jpeg_decoder.h"

namespace {

constexpr int32_t kMinimumSide = 8;
constexpr int kAdvancedGraphicsMode = 2;
constexpr int kOpaqueBackground = 2;
constexpr int kTransparentBackground = 1;
constexpr int kColorOnColorStretch = 3;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

// Negating INT32_MIN would overflow, so it gives INT32_MAX instead.
int32_t magnitude(int32_t value) {
  if (value >= 0) return value;
  return value == INT32_MIN ? INT32_MAX : -value;
}

HDC desktopDC() { return GetDC(GetDesktopWindow()); }

void releaseDesktopDC(HDC referenceDC) { ReleaseDC(GetDesktopWindow(), referenceDC); }

}  // namespace

// resetFields does not touch the fields listed here: they get their first values now and keep
// their last ones after a release.
GraphicsSurface::GraphicsSurface()
    : fontEscapement(0), penColor(0), brushColor(0), stride(0), idctDoneEvents{} {
  resetFields();
  setup();
}

GraphicsSurface::~GraphicsSurface() { release(); }

// Overwrites handles and pointers without freeing them, so release has to free everything before
// it calls this.
void GraphicsSurface::resetFields() {
  std::memset(fontFace, 0, sizeof(fontFace));
  fontHeight = 0;
  fontStyle = 0;
  fontOrientation = 0;
  graphicsMode = kAdvancedGraphicsMode;
  backgroundMode = kOpaqueBackground;
  savedBitmap = nullptr;
  savedPen = nullptr;
  savedBrush = nullptr;
  savedFont = nullptr;
  font = nullptr;
  pen = nullptr;
  brush = nullptr;
  fontOwned = true;
  textColor = kBlack;
  backgroundColor = kWhite;
  errorText = nullptr;
  std::memset(&bitmapInfo, 0, sizeof(bitmapInfo));
  bitmapInfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bitmapInfo.bmiHeader.biWidth = kMinimumSide;
  // A negative height makes the DIB top-down: bits then points at the top row.
  bitmapInfo.bmiHeader.biHeight = -kMinimumSide;
  bitmapInfo.bmiHeader.biPlanes = 1;
  bitmapInfo.bmiHeader.biBitCount = 32;
  bitmapInfo.bmiHeader.biCompression = BI_RGB;
  bitmap = nullptr;
  bits = nullptr;
  bitsEnd = nullptr;
  memoryDC = nullptr;
  width = 0;
  height = 0;
  idctPoolStarted = false;
  for (IdctWorker*& worker : idctWorkers) worker = nullptr;
  decoder = nullptr;
}

bool GraphicsSurface::setup() {
  HDC referenceDC = desktopDC();
  memoryDC = CreateCompatibleDC(referenceDC);
  if (memoryDC == nullptr) {
    releaseDesktopDC(referenceDC);
    release();
    return false;
  }
  SetGraphicsMode(memoryDC, graphicsMode);
  SetTextColor(memoryDC, textColor);
  SetBkColor(memoryDC, backgroundColor);
  SetBkMode(memoryDC, backgroundMode);
  if (!makeDibSection(referenceDC)) {
    releaseDesktopDC(referenceDC);
    release();
    return false;
  }
  // The DC's own bitmap is kept, because ours can be deleted only once it is no longer selected.
  savedBitmap = SelectObject(memoryDC, bitmap);
  // fontFace is empty after resetFields, so setFont sees a different font and makes one.
  setFont("Verdana", 12, 0, 0, 0, kBlack, kWhite, kTransparentBackground);
  SetStretchBltMode(memoryDC, kColorOnColorStretch);
  width = bitmapInfo.bmiHeader.biWidth;
  height = magnitude(bitmapInfo.bmiHeader.biHeight);
  releaseDesktopDC(referenceDC);
  bitsEnd = bits + static_cast<ptrdiff_t>(height) * stride;
  setPen(kBlack);
  setBrush(kWhite);
  return true;
}

// Makes a DIB section from the header into bitmap and bits; on failure both keep their values.
bool GraphicsSurface::makeDibSection(HDC referenceDC) {
  void* sectionBits = nullptr;
  HBITMAP section = CreateDIBSection(referenceDC, reinterpret_cast<const BITMAPINFO*>(&bitmapInfo),
                                     DIB_RGB_COLORS, &sectionBits, nullptr, 0);
  // A section without its bits is of no use here, so it is deleted and counts as a failure.
  if (section == nullptr || sectionBits == nullptr) {
    if (section != nullptr) DeleteObject(section);
    return false;
  }
  bitmap = section;
  bits = static_cast<uint8_t*>(sectionBits);
  const int32_t bitsPerPixel = bitmapInfo.bmiHeader.biBitCount;
  // Rows are padded to whole 32-bit units: 8 pixels of 32 bits give (256 + 31) / 32 = 8 units, a
  // stride of 32 bytes.
  stride = ((bitsPerPixel * bitmapInfo.bmiHeader.biWidth + 31) / 32) * 4;
  return true;
}

bool GraphicsSurface::createBitmap() {
  BITMAPINFOHEADER& header = bitmapInfo.bmiHeader;
  if (header.biWidth < kMinimumSide) header.biWidth = kMinimumSide;
  if (magnitude(header.biHeight) < kMinimumSide) header.biHeight = -kMinimumSide;
  HDC referenceDC = desktopDC();
  HBITMAP previous = bitmap;
  if (!makeDibSection(referenceDC)) {
    releaseDesktopDC(referenceDC);
    return false;
  }
  // The new bitmap is selected before the old one is deleted, as GDI does not delete a bitmap that
  // a DC still holds. The result is dropped because savedBitmap already has the DC's own one.
  SelectObject(memoryDC, bitmap);
  if (previous != nullptr) DeleteObject(previous);
  width = header.biWidth;
  height = magnitude(header.biHeight);
  bitsEnd = bits + static_cast<ptrdiff_t>(height) * stride;
  releaseDesktopDC(referenceDC);
  return true;
}

// False means either that the size is unchanged or that no new bitmap could be made. The sign of
// newHeight is ignored and small sides are raised: (4, 20) gives 8 by 20, with -20 in the header.
bool GraphicsSurface::resize(int32_t newWidth, int32_t newHeight) {
  const int32_t newRows = magnitude(newHeight);
  if (newWidth == width && newRows == height) return false;
  bitmapInfo.bmiHeader.biWidth = newWidth;
  bitmapInfo.bmiHeader.biHeight = -newRows;
  return createBitmap();
}

// The workers are stopped before the bitmap and the decoder go. The DC's own objects are then
// selected back, so that ours can be deleted, and the DC follows last. A stock font is not ours to
// delete, hence the check of fontOwned.
void GraphicsSurface::release() {
  stopIdctPool();
  delete[] errorText;
  errorText = nullptr;
  if (savedBrush != nullptr) SelectObject(memoryDC, savedBrush);
  if (savedPen != nullptr) SelectObject(memoryDC, savedPen);
  if (savedBitmap != nullptr) SelectObject(memoryDC, savedBitmap);
  if (savedFont != nullptr) SelectObject(memoryDC, savedFont);
  if (brush != nullptr) DeleteObject(brush);
  if (pen != nullptr) DeleteObject(pen);
  if (font != nullptr && fontOwned) DeleteObject(font);
  if (bitmap != nullptr) DeleteObject(bitmap);
  if (memoryDC != nullptr) DeleteDC(memoryDC);
  delete decoder;
  resetFields();
}

void GraphicsSurface::setErrorText(const char* text) {
  delete[] errorText;
  errorText = nullptr;
  if (text == nullptr) return;
  const size_t size = std::strlen(text) + 1;
  errorText = new char[size];
  std::memcpy(errorText, text, size);
}
