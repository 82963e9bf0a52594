/*
 * Declares a surface that owns its GDI objects, error text, decoder and workers, and for that
 * reason cannot be copied. Construction makes the DC and a small bitmap; loadJpeg then creates the
 * decoder on first use and tries to start the pool before it decodes. The fields are public, and a
 * resize that makes a new bitmap replaces bits, bitsEnd and stride, so copies of them must not be
 * kept across it.
 */
#pragma once
// An off-screen 32-bit picture in a memory DC, with its JPEG decoder and IDCT workers.

#include <windows.h>

#include <cstdint>

#include "graphics/idct_worker_pool.h"

class ByteBuffer;
class JpegDecoder;

class GraphicsSurface {
 public:
  GraphicsSurface();
  ~GraphicsSurface();
  GraphicsSurface(const GraphicsSurface&) = delete;
  GraphicsSurface& operator=(const GraphicsSurface&) = delete;

  void release();
  bool resize(int32_t newWidth, int32_t newHeight);
  bool setFont(const char* face, int32_t height, int32_t style, int32_t orientation,
               int32_t escapement, uint32_t textRgb, uint32_t backgroundRgb,
               int32_t newBackgroundMode);
  void setPen(COLORREF color);
  void setBrush(COLORREF color);
  void setErrorText(const char* text);

  // Picture loading.
  bool loadPicture(HMODULE module, const char* name);
  bool loadJpeg(ByteBuffer& buffer);

  // Worker pool.
  void startIdctPool();
  IdctWorker* acquireIdleWorker();
  void waitAllIdle();
  void resetJobs();
  void stopIdctPool();

  char fontFace[64];
  int32_t fontHeight;
  int32_t fontStyle;
  int32_t fontOrientation;
  int32_t fontEscapement;
  int32_t graphicsMode;
  int32_t backgroundMode;
  // What the DC held before our own objects were selected; release selects these back.
  HGDIOBJ savedBitmap;
  HGDIOBJ savedPen;
  HGDIOBJ savedBrush;
  HGDIOBJ savedFont;
  HFONT font;
  HPEN pen;
  HBRUSH brush;
  // False while font is the stock font that setFont falls back on.
  bool fontOwned;
  COLORREF textColor;
  COLORREF backgroundColor;
  COLORREF penColor;
  COLORREF brushColor;
  int32_t stride;
  char* errorText;
  // Laid out like BITMAPINFO, as makeDibSection casts it to one.
  struct {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
  } bitmapInfo;
  HBITMAP bitmap;
  uint8_t* bits;
  uint8_t* bitsEnd;
  HDC memoryDC;
  int32_t width;
  int32_t height;
  bool idctPoolStarted;
  IdctWorker* idctWorkers[kIdctWorkerCount];
  // The workers' own doneEvent handles, side by side for WaitForMultipleObjects; freeIdctWorker
  // closes them.
  HANDLE idctDoneEvents[kIdctWorkerCount];
  JpegDecoder* decoder;

 private:
  void resetFields();
  bool setup();
  bool createBitmap();
  bool makeDibSection(HDC referenceDC);
  void selectFont(HFONT newFont, bool owned);
};
