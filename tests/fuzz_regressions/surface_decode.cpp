/*
 * Loads JPEG bytes into a surface, kept or new, and reports the message and size.
 */
#include "tests/fuzz_regressions/surface_decode.h"

#include "runtime/byte_buffer.h"

SurfaceDecoder::SurfaceDecoder() : surface(std::make_unique<GraphicsSurface>()) {}

SurfaceOutcome SurfaceDecoder::load(const std::vector<uint8_t>& bytes) {
  // The surface outlives a load, so an earlier error is reset first.
  surface->setErrorText(nullptr);
  ByteBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
  const bool decoded = surface->loadJpeg(buffer);
  SurfaceOutcome outcome;
  // A failure without text still gets a message, since an empty one means success.
  if (!decoded) outcome.message = surface->errorText != nullptr ? surface->errorText : "(none)";
  outcome.width = surface->width;
  outcome.height = surface->height;
  return outcome;
}

SurfaceOutcome decodeWithNewSurface(const std::vector<uint8_t>& bytes) {
  SurfaceDecoder decoder;
  return decoder.load(bytes);
}
