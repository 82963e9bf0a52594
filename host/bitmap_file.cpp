// A plain BMP writer: BITMAPFILEHEADER, BITMAPINFOHEADER, bottom-up 24-bit rows.
#include "host/bitmap_file.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

// Turns rows stored top first, 4 bytes a pixel and without padding, into rows stored bottom first
// with 3 bytes a pixel; the fourth byte is dropped. With height 3, source row 0 lands in row 2.
// The zero fill supplies the padding bytes.
std::vector<uint8_t> BottomUpRows(const uint8_t* pixels, int32_t width, int32_t height,
                                  uint32_t rowSize) {
  std::vector<uint8_t> rows(static_cast<size_t>(rowSize) * height, 0);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* source = pixels + static_cast<size_t>(y) * width * 4;
    uint8_t* target = rows.data() + static_cast<size_t>(height - 1 - y) * rowSize;
    for (int32_t x = 0; x < width; ++x) {
      target[x * 3 + 0] = source[x * 4 + 0];
      target[x * 3 + 1] = source[x * 4 + 1];
      target[x * 3 + 2] = source[x * 4 + 2];
    }
  }
  return rows;
}

}  // namespace

bool WriteBitmapFile(const std::string& path, const uint8_t* pixels, int32_t width,
                     int32_t height) {
  // Each row is rounded up to a multiple of 4 bytes, as BMP requires: width 5 gives 15 bytes,
  // stored as 16.
  const uint32_t rowSize = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const std::vector<uint8_t> rows = BottomUpRows(pixels, width, height, rowSize);
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  // A positive height declares the rows bottom-up, matching BottomUpRows.
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = static_cast<DWORD>(rows.size());
  BITMAPFILEHEADER header = {};
  header.bfType = 0x4D42;  // "BM"
  header.bfOffBits = sizeof header + sizeof info;
  header.bfSize = header.bfOffBits + info.biSizeImage;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(&header, sizeof header, 1, file) == 1 &&
                 std::fwrite(&info, sizeof info, 1, file) == 1 &&
                 std::fwrite(rows.data(), 1, rows.size(), file) == rows.size();
  // Closing can fail while flushing buffered data, so it counts too; it comes first in the
  // condition so that the file is closed even after a failed write.
  written = std::fclose(file) == 0 && written;
  return written;
}
