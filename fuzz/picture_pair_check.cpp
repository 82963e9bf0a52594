#include "fuzz/picture_pair_check.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "graphics/graphics_surface.h"
#include "jpeg/jpeg_decoder.h"
#include "runtime/byte_buffer.h"
#include "runtime/cpu_info.h"
#include "tests/reference/known_messages.h"

namespace {

constexpr int32_t kMinimumSide = 8;

struct Picture {
  const uint8_t* data;
  size_t size;
};

std::string describeSize(int32_t width, int32_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// The surface must have the size of the last frame header the decoder took over (8 x 8 when
// there was none), with a pixel buffer of exactly that many rows of 4-byte pixels.
std::string checkSurfaceGeometry(const GraphicsSurface& surface) {
  const JpegDecoder& decoder = *surface.decoder;
  const int32_t width = std::max(kMinimumSide, decoder.width);
  const int32_t height = std::max(kMinimumSide, decoder.height);
  if (surface.width != width || surface.height != height) {
    return "surface is " + describeSize(surface.width, surface.height) + ", frame asks for " +
           describeSize(width, height);
  }
  if (surface.bits == nullptr || surface.stride != 4 * width ||
      surface.bitsEnd != surface.bits + static_cast<ptrdiff_t>(height) * surface.stride) {
    return "surface pixel buffer does not match " + describeSize(width, height);
  }
  return {};
}

std::string checkStorageReleased(const JpegDecoder& decoder) {
  for (const JpegComponent& component : decoder.components) {
    if (component.coefficients != nullptr || component.sampleBlocks != nullptr ||
        component.upsampledPlane != nullptr) {
      return "image storage kept after a successful decode";
    }
  }
  return {};
}

std::string checkOutcome(const GraphicsSurface& surface, bool decoded) {
  if (decoded && surface.errorText != nullptr) {
    return "success with message \"" + std::string(surface.errorText) + "\"";
  }
  if (!decoded && surface.errorText == nullptr) return "failure without a message";
  if (!decoded && !isKnownDecoderMessage(surface.errorText)) {
    return "unknown message \"" + std::string(surface.errorText) + "\"";
  }
  if (decoded) {
    const std::string fault = checkStorageReleased(*surface.decoder);
    if (!fault.empty()) return fault;
  }
  return checkSurfaceGeometry(surface);
}

std::string loadAndCheck(GraphicsSurface& surface, Picture picture) {
  surface.setErrorText(nullptr);
  ByteBuffer buffer(picture.data, static_cast<uint32_t>(picture.size));
  const bool decoded = surface.loadJpeg(buffer);
  return checkOutcome(surface, decoded);
}

}  // namespace

std::string decodePicturePair(GraphicsSurface& surface, const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t separator = input.find(kPictureSeparator);
  Picture first{data, size};
  Picture second{data, size};
  if (separator != std::string_view::npos) {
    const size_t rest = separator + std::strlen(kPictureSeparator);
    first = {data, separator};
    second = {data + rest, size - rest};
  }
  std::string fault = loadAndCheck(surface, first);
  if (!fault.empty()) return "first picture: " + fault;
  const bool hasSse2 = cpuInfo.hasSse2;
  cpuInfo.hasSse2 = false;
  fault = loadAndCheck(surface, second);
  cpuInfo.hasSse2 = hasSse2;
  if (!fault.empty()) return "second picture: " + fault;
  return {};
}
