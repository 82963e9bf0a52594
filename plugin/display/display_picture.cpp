// The text is drawn by GDI in white on black into the DIB, whose brightness then serves as the
// text's cover when the panel is composed over it.
#include "plugin/display/display_picture.h"

#include <cstring>

#include "plugin/display/display_composition.h"

namespace {

// Renders a message into a premultiplied picture in two passes that share one memory DC. Measure
// reports the line widths, from which the caller computes a layout, and Draw then paints the text
// and hands the pixels to ComposeDisplay. Fonts are cached by first line height and the bitmap by
// size, so a repeated message of the same shape allocates neither again. Both passes create what
// they lack, so drawing also works after Release.
constexpr UINT kLineFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

// The system's message font (Segoe UI on Windows), semibold, at a cell height of lineHeight,
// smoothed in grey (the cover is one value per pixel).
HFONT CreateLineFont(int32_t lineHeight) {
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  LOGFONTW font = {};
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    font = metrics.lfMessageFont;
  } else {
    std::wcscpy(font.lfFaceName, L"Tahoma");
  }
  // A positive height asks GDI for the whole cell; a negative one would ask for the character
  // height alone, and the text would outgrow its rectangle.
  font.lfHeight = lineHeight;
  font.lfWidth = 0;
  font.lfWeight = FW_SEMIBOLD;
  font.lfItalic = FALSE;
  font.lfQuality = ANTIALIASED_QUALITY;
  return CreateFontIndirectW(&font);
}

int32_t TextWidth(HDC dc, HFONT font, const std::wstring& text) {
  if (text.empty() || font == nullptr) return 0;
  const HGDIOBJ previous = SelectObject(dc, font);
  SIZE size = {};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  return size.cx;
}

}  // namespace

// Without a break, find gives npos and substr takes the whole text.
std::wstring FirstLineOf(const std::wstring& text) { return text.substr(0, text.find(L'\n')); }

std::wstring SecondLineOf(const std::wstring& text) {
  const size_t lineBreak = text.find(L'\n');
  if (lineBreak == std::wstring::npos) return {};
  // The rest is drawn as a single line, so "a\nb\nc" gives "b c" here. A text that ends at its
  // first break gives an empty rest, which Measure takes as no second line.
  std::wstring rest = text.substr(lineBreak + 1);
  for (wchar_t& c : rest) {
    if (c == L'\n' || c == L'\r') c = L' ';
  }
  return rest;
}

DisplayPicture::~DisplayPicture() { Release(); }

bool DisplayPicture::PrepareDc() {
  if (dc_ == nullptr) dc_ = CreateCompatibleDC(nullptr);
  return dc_ != nullptr;
}

void DisplayPicture::PrepareFonts(int32_t firstLineHeight) {
  // One height is key enough for both fonts, as the second's is derived from it.
  if (firstLineHeight == fontLineHeight_ && firstFont_ != nullptr) return;
  // Neither font is still selected here: TextWidth and DrawLine put the DC's previous font back.
  if (firstFont_ != nullptr) DeleteObject(firstFont_);
  if (secondFont_ != nullptr) DeleteObject(secondFont_);
  firstFont_ = CreateLineFont(firstLineHeight);
  secondFont_ = CreateLineFont(SecondLineHeight(firstLineHeight));
  fontLineHeight_ = firstLineHeight;
}

DisplayContent DisplayPicture::Measure(const OnScreenMessage& message, int32_t firstLineHeight) {
  DisplayContent content;
  content.firstLineHeight = firstLineHeight;
  // 0 still asks for a bar, an empty one; only a negative value means none.
  content.bar = message.barPercent >= 0;
  if (!PrepareDc()) return content;
  PrepareFonts(firstLineHeight);
  const std::wstring second = SecondLineOf(message.text);
  content.firstLineWidth = TextWidth(dc_, firstFont_, FirstLineOf(message.text));
  content.secondLine = !second.empty();
  content.secondLineWidth = TextWidth(dc_, secondFont_, second);
  return content;
}

// A new DIB only when the size changes; a held button keeps the same one.
bool DisplayPicture::PrepareSurface(int32_t width, int32_t height) {
  if (bitmap_ != nullptr && width == width_ && height == height_) return true;
  if (bitmap_ != nullptr) {
    // GDI does not delete a bitmap that is selected into a DC, so the DC's own goes back first.
    SelectObject(dc_, originalBitmap_);
    DeleteObject(bitmap_);
    // If the creation below fails, the null makes the next call try again instead of reusing or
    // deleting the old handle.
    bitmap_ = nullptr;
  }
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows top-down, the order ComposeDisplay expects.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap_ == nullptr) return false;
  originalBitmap_ = SelectObject(dc_, bitmap_);
  pixels_ = static_cast<uint32_t*>(bits);
  width_ = width;
  height_ = height;
  return true;
}

void DisplayPicture::DrawLine(const std::wstring& text, HFONT font, const PixelRect& rect) {
  if (text.empty()) return;
  const HGDIOBJ previous = SelectObject(dc_, font);
  RECT box = {rect.left, rect.top, rect.right, rect.bottom};
  DrawTextW(dc_, text.data(), static_cast<int>(text.size()), &box, kLineFormat);
  SelectObject(dc_, previous);
}

bool DisplayPicture::Draw(const OnScreenMessage& message, const DisplayLayout& layout) {
  if (!PrepareDc() || !PrepareSurface(layout.panel.width(), layout.panel.height())) return false;
  // The layout's first line has the height that was measured with, so this normally keeps the
  // fonts.
  PrepareFonts(layout.firstLine.height());
  // The bitmap still holds the last composed picture, whose panel colours would otherwise be read
  // as text cover. Rows of 32-bit pixels have no padding, so one fill clears them all.
  std::memset(pixels_, 0, static_cast<size_t>(width_) * height_ * sizeof *pixels_);
  // An opaque background would fill the text's cells with the DC's background colour, white by
  // default, and count as cover.
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB(255, 255, 255));
  DrawLine(FirstLineOf(message.text), firstFont_, layout.firstLine);
  DrawLine(SecondLineOf(message.text), secondFont_, layout.secondLine);
  // GDI may batch its drawing; it has to reach the DIB before the pixels are read directly.
  GdiFlush();
  ComposeDisplay(pixels_, width_, height_, layout, message.barPercent);
  return true;
}

void DisplayPicture::Release() {
  if (bitmap_ != nullptr) {
    SelectObject(dc_, originalBitmap_);
    DeleteObject(bitmap_);
  }
  if (dc_ != nullptr) DeleteDC(dc_);
  if (firstFont_ != nullptr) DeleteObject(firstFont_);
  if (secondFont_ != nullptr) DeleteObject(secondFont_);
  // With everything reset, a second call, such as the destructor's after an explicit one, finds
  // nothing to free.
  dc_ = nullptr;
  bitmap_ = nullptr;
  originalBitmap_ = nullptr;
  pixels_ = nullptr;
  width_ = height_ = fontLineHeight_ = 0;
  firstFont_ = secondFont_ = nullptr;
}
