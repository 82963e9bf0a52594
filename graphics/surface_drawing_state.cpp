// The memory DC's text and drawing defaults: font, colours, background mode, pen, brush.
#include <cstring>

#include "graphics/graphics_surface.h"

namespace {

constexpr int32_t kBoldBit = 1;
constexpr int32_t kItalicBit = 2;
constexpr int32_t kUnderlineBit = 4;
constexpr int32_t kStrikeOutBit = 8;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
constexpr DWORD kDefaultCharset = 1;
constexpr DWORD kClearTypeQuality = 5;
constexpr DWORD kVariablePitchSwiss = 0x32;
constexpr int kSystemFont = 13;

// 0xRRGGBB to COLORREF (0x00BBGGRR): the lowest and the third byte change places.
COLORREF rgbToColorRef(uint32_t rgb) {
  return (rgb & 0xFF00FF00u) | ((rgb & 0xFFu) << 16) | ((rgb >> 16) & 0xFFu);
}

HFONT createFont(const char* face, int32_t height, int32_t style, int32_t orientation,
                 int32_t escapement) {
  return CreateFontA(
      height, 0, escapement, orientation, (style & kBoldBit) != 0 ? kBoldWeight : kNormalWeight,
      (style & kItalicBit) != 0, (style & kUnderlineBit) != 0, (style & kStrikeOutBit) != 0,
      kDefaultCharset, 0, 0, kClearTypeQuality, kVariablePitchSwiss, face);
}

}  // namespace

bool GraphicsSurface::setFont(const char* face, int32_t height, int32_t style, int32_t orientation,
                              int32_t escapement, uint32_t textRgb, uint32_t backgroundRgb,
                              int32_t newBackgroundMode) {
  const COLORREF newTextColor = rgbToColorRef(textRgb);
  const COLORREF newBackgroundColor = rgbToColorRef(backgroundRgb);
  bool created = true;
  const bool sameFont = std::strcmp(face, fontFace) == 0 && height == fontHeight &&
                        style == fontStyle && orientation == fontOrientation &&
                        escapement == fontEscapement;
  if (!sameFont) {
    // A longer face name is kept cut to the field; it then never matches, so it is made anew.
    std::strncpy(fontFace, face, sizeof(fontFace) - 1);
    fontFace[sizeof(fontFace) - 1] = '\0';
    fontHeight = height;
    fontStyle = style;
    fontOrientation = orientation;
    fontEscapement = escapement;
    HFONT newFont = createFont(face, height, style, orientation, escapement);
    created = newFont != nullptr;
    if (!created) newFont = static_cast<HFONT>(GetStockObject(kSystemFont));
    selectFont(newFont, created);
  }
  textColor = newTextColor;
  SetTextColor(memoryDC, textColor);
  backgroundColor = newBackgroundColor;
  SetBkColor(memoryDC, backgroundColor);
  backgroundMode = newBackgroundMode;
  SetBkMode(memoryDC, backgroundMode);
  return created;
}

// Puts the DC's own font back before the held one is deleted, then selects the new one.
void GraphicsSurface::selectFont(HFONT newFont, bool owned) {
  if (font != nullptr) {
    SelectObject(memoryDC, savedFont);
    if (fontOwned) DeleteObject(font);
  }
  fontOwned = owned;
  savedFont = SelectObject(memoryDC, newFont);
  font = newFont;
}

void GraphicsSurface::setPen(COLORREF color) {
  penColor = color;
  if (savedPen != nullptr) SelectObject(memoryDC, savedPen);
  if (pen != nullptr) DeleteObject(pen);
  pen = CreatePen(PS_SOLID, 1, color);
  savedPen = SelectObject(memoryDC, pen);
}

void GraphicsSurface::setBrush(COLORREF color) {
  brushColor = color;
  if (savedBrush != nullptr) SelectObject(memoryDC, savedBrush);
  if (brush != nullptr) DeleteObject(brush);
  brush = CreateSolidBrush(color);
  savedBrush = SelectObject(memoryDC, brush);
}
