/*
 * Writes a surface's pixels as a PPM or BMP file. The format comes from the path's extension, the
 * whole file is then built in memory, and writeFile puts it on disk in one go. Both builders step
 * through the rows by the surface's stride and take only the picture's width from each.
 */
#include "tools/zedo-jpeg/picture_writers.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kBmpHeaderBytes = 14 + 40;

// Keeps the dot, and returns an empty string for a path without one. A dot in a folder name yields
// something like ".d/picture", which matches no format.
std::string lowerExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return "";
  std::string extension = path.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// Lowest byte first: 54 in four bytes becomes 36 00 00 00 in hexadecimal.
void appendLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Pixels are stored blue, green, red, unused; PPM wants red, green, blue.
std::vector<uint8_t> ppmBytes(const GraphicsSurface& surface, PictureSize size) {
  const std::string header =
      "P6\n" + std::to_string(size.width) + " " + std::to_string(size.height) + "\n255\n";
  std::vector<uint8_t> out(header.begin(), header.end());
  out.reserve(out.size() + 3 * static_cast<size_t>(size.width) * size.height);
  for (int32_t y = 0; y < size.height; ++y) {
    // Stride is in bytes and may exceed four times the width; the cast makes the offset in
    // pointer-sized arithmetic.
    const uint8_t* pixel = surface.bits + static_cast<ptrdiff_t>(y) * surface.stride;
    for (int32_t x = 0; x < size.width; ++x, pixel += 4) {
      out.insert(out.end(), {pixel[2], pixel[1], pixel[0]});
    }
  }
  return out;
}

// BITMAPFILEHEADER and BITMAPINFOHEADER (negative height: top-down), then the rows as they are.
std::vector<uint8_t> bmpBytes(const GraphicsSurface& surface, PictureSize size) {
  // At four bytes a pixel, each row is already a multiple of four bytes, as BMP demands, so no
  // padding is added.
  const uint32_t rowBytes = 4 * static_cast<uint32_t>(size.width);
  const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(size.height);
  std::vector<uint8_t> out = {'B', 'M'};
  appendLittleEndian(out, kBmpHeaderBytes + pixelBytes, 4);
  appendLittleEndian(out, 0, 4);
  appendLittleEndian(out, kBmpHeaderBytes, 4);
  appendLittleEndian(out, 40, 4);
  appendLittleEndian(out, static_cast<uint32_t>(size.width), 4);
  // The negative height is stored in two's complement: 2 rows give 0xFFFFFFFE.
  appendLittleEndian(out, static_cast<uint32_t>(-size.height), 4);
  appendLittleEndian(out, 1, 2);
  appendLittleEndian(out, 32, 2);
  appendLittleEndian(out, 0, 4);  // BI_RGB
  appendLittleEndian(out, pixelBytes, 4);
  // The field is in pixels per metre: 72 / 0.0254 is about 2835.
  appendLittleEndian(out, 2835, 4);  // 72 dpi
  appendLittleEndian(out, 2835, 4);
  appendLittleEndian(out, 0, 4);
  appendLittleEndian(out, 0, 4);
  for (int32_t y = 0; y < size.height; ++y) {
    const uint8_t* row = surface.bits + static_cast<ptrdiff_t>(y) * surface.stride;
    out.insert(out.end(), row, row + rowBytes);
  }
  return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& problem) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    problem = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing flushes buffered bytes, so a full disk may show only here. The file is closed even
  // after a short write.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) problem = "cannot write " + path + ": write error";
  return written && closed;
}

}  // namespace

PictureFormat pictureFormatOf(const std::string& path) {
  const std::string extension = lowerExtension(path);
  if (extension == ".ppm") return PictureFormat::kPpm;
  if (extension == ".bmp") return PictureFormat::kBmp;
  return PictureFormat::kUnknown;
}

bool writePicture(const GraphicsSurface& surface, PictureSize size, PictureFormat format,
                  const std::string& path, std::string& problem) {
  if (surface.bits == nullptr) {
    problem = "cannot write " + path + ": the surface has no pixels";
    return false;
  }
  // Every format but kBmp is written as PPM, so the caller must refuse kUnknown first, as
  // runDecodeCommand does.
  return writeFile(
      path, format == PictureFormat::kBmp ? bmpBytes(surface, size) : ppmBytes(surface, size),
      problem);
}
