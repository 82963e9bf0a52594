// BMP: BITMAPFILEHEADER, BITMAPINFOHEADER, rows padded to 4 bytes, bottom-up unless the
// height is negative.
#include "tests/plugin/bitmap_reader.h"

#include <windows.h>

#include <cstring>

#include "tests/plugin/test_directory.h"

// Copies both headers out of the loaded bytes, checks them, and repacks the pixel rows without
// padding, top row first. A rejected file leaves the caller's bitmap untouched, because its fields
// are set only after the last check.
bool ReadBitmapFile(const std::string& path, BitmapPixels& bitmap) {
  const std::vector<uint8_t> file = ReadFileBytes(path);
  BITMAPFILEHEADER header;
  BITMAPINFOHEADER info;
  if (file.size() < sizeof header + sizeof info) return false;
  std::memcpy(&header, file.data(), sizeof header);
  std::memcpy(&info, file.data() + sizeof header, sizeof info);
  if (header.bfType != 0x4D42 || info.biBitCount != 24 || info.biCompression != BI_RGB) {
    return false;
  }
  const int32_t width = info.biWidth;
  const bool bottomUp = info.biHeight > 0;
  const int32_t height = bottomUp ? info.biHeight : -info.biHeight;
  // Rounds a row up to a multiple of 4 bytes: a width of 5 has 15 bytes of pixels and takes 16 in
  // the file.
  const size_t rowSize = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  if (width <= 0 || file.size() < header.bfOffBits + rowSize * height) return false;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.bgr.resize(static_cast<size_t>(width) * height * 3);
  for (int32_t y = 0; y < height; ++y) {
    // In a bottom-up file of 10 rows, y 0 reads file row 9.
    const int32_t fileRow = bottomUp ? height - 1 - y : y;
    std::memcpy(bitmap.bgr.data() + static_cast<size_t>(y) * width * 3,
                file.data() + header.bfOffBits + rowSize * fileRow, static_cast<size_t>(width) * 3);
  }
  return true;
}
