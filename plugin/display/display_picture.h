#pragma once
// The display's picture: a rounded, dark, slightly translucent panel with white text and an
// optional bar, drawn with GDI into a 32-bit DIB of premultiplied alpha, ready for
// UpdateLayeredWindow. The DIB, its DC and the fonts are kept from one message to the next.

#include <windows.h>

#include <cstdint>
#include <string>

#include "plugin/display/display_layout.h"
#include "plugin/display/on_screen_display.h"

class DisplayPicture {
 public:
  DisplayPicture() = default;
  ~DisplayPicture();
  DisplayPicture(const DisplayPicture&) = delete;
  DisplayPicture& operator=(const DisplayPicture&) = delete;

  // The widths of message's lines in the fonts of firstLineHeight.
  DisplayContent Measure(const OnScreenMessage& message, int32_t firstLineHeight);
  // Draws message as laid out; false when GDI could not give the surface.
  bool Draw(const OnScreenMessage& message, const DisplayLayout& layout);

  // The DC that holds the drawn picture, and its size.
  HDC dc() const { return dc_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

  // Frees the surface and the fonts.
  void Release();

 private:
  bool PrepareDc();
  bool PrepareSurface(int32_t width, int32_t height);
  void PrepareFonts(int32_t firstLineHeight);
  void DrawLine(const std::wstring& text, HFONT font, const PixelRect& rect);
  void Compose(const DisplayLayout& layout, int barPercent);

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ originalBitmap_ = nullptr;
  uint32_t* pixels_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
  HFONT firstFont_ = nullptr;
  HFONT secondFont_ = nullptr;
  int32_t fontLineHeight_ = 0;
};

// The message's first line (up to the first line break) and the rest, its breaks as spaces.
std::wstring FirstLineOf(const std::wstring& text);
std::wstring SecondLineOf(const std::wstring& text);
