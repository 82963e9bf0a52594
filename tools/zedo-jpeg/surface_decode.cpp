/*
 * Runs the surface's own JPEG loader on bytes in memory, and works out which part of the surface
 * the picture covers.
 */
#include "tools/zedo-jpeg/surface_decode.h"

#include <algorithm>

#include "jpeg/jpeg_decoder.h"
#include "runtime/byte_buffer.h"

bool decodeIntoSurface(GraphicsSurface& surface, const std::vector<uint8_t>& bytes,
                       std::string& problem) {
  ByteBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
  if (surface.loadJpeg(buffer)) return true;
  // A std::string must not be made from a null pointer, so a missing text becomes an empty
  // problem.
  problem = surface.errorText != nullptr ? surface.errorText : "";
  return false;
}

PictureSize decodedPictureSize(const GraphicsSurface& surface) {
  const JpegDecoder* decoder = surface.decoder;
  if (decoder == nullptr || !decoder->frameDefined) return {surface.width, surface.height};
  // A 5x3 picture on an 8x8 surface gives 5x3.
  return {std::min(decoder->width, surface.width), std::min(decoder->height, surface.height)};
}
