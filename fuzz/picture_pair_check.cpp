/*
 * Reduces every load to a LoadOutcome, checks each one by itself, then compares the fast and the
 * plain outcome of the same picture. Both surfaces go through the same sequence of loads, so that
 * a decoder used for a second time is compared with one in the same state. The loads are steered
 * by two global switches, decoderFastPaths and cpuInfo.hasSse2, which are changed for a while and
 * put back; nothing else may decode meanwhile.
 */
#include "fuzz/picture_pair_check.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "graphics/graphics_surface.h"
#include "jpeg/decoder_fast_paths.h"
#include "jpeg/jpeg_decoder.h"
#include "runtime/byte_buffer.h"
#include "runtime/cpu_info.h"
#include "tests/reference/known_messages.h"

namespace {

// Each side is raised to this by itself: a frame of 3 x 20 asks for a surface of 8 x 20.
constexpr int32_t kMinimumSide = 8;

struct Picture {
  const uint8_t* data;
  size_t size;
};

// What one load left: its message (empty for a picture), the surface's size and a hash of its
// pixels (blue, green and red bytes; the fourth byte is not part of the picture).
struct LoadOutcome {
  std::string fault;
  std::string message;
  int32_t width = 0;
  int32_t height = 0;
  uint64_t pixelHash = 0;
};

std::string describeSize(int32_t width, int32_t height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// The surface must have the size of the last frame header the decoder took over (8 x 8 when
// there was none), with a pixel buffer of exactly that many rows of 4-byte pixels.
std::string checkSurfaceGeometry(const GraphicsSurface& surface) {
  // Needs the decoder that a load leaves in the surface, so it must run after a load.
  const JpegDecoder& decoder = *surface.decoder;
  const int32_t width = std::max(kMinimumSide, decoder.width);
  const int32_t height = std::max(kMinimumSide, decoder.height);
  if (surface.width != width || surface.height != height) {
    return "surface is " + describeSize(surface.width, surface.height) + ", frame asks for " +
           describeSize(width, height);
  }
  // Rows must follow each other without padding: at 16 x 8 the stride is 64 and bitsEnd lies 512
  // bytes after bits.
  if (surface.bits == nullptr || surface.stride != 4 * width ||
      surface.bitsEnd != surface.bits + static_cast<ptrdiff_t>(height) * surface.stride) {
    return "surface pixel buffer does not match " + describeSize(width, height);
  }
  return {};
}

// Called for successful loads only; a failed decode may still hold its storage.
std::string checkStorageReleased(const JpegDecoder& decoder) {
  for (const JpegComponent& component : decoder.components) {
    if (component.coefficients != nullptr || component.sampleBlocks != nullptr ||
        component.upsampledPlane != nullptr) {
      return "image storage kept after a successful decode";
    }
  }
  return {};
}

// The message is tested for null before it is looked up or quoted. The geometry check comes last
// and covers failures too, since a failed load must also leave a surface of the right size.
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

// FNV-1a with 64 bits over the colour bytes, row by row. The width and height do not enter the
// hash, so two surfaces of one colour, 8 x 16 and 16 x 8, hash alike; compare therefore looks at
// the sizes first.
uint64_t hashPixels(const GraphicsSurface& surface) {
  uint64_t hash = 14695981039346656037u;
  for (int32_t y = 0; y < surface.height; ++y) {
    const uint8_t* pixel = surface.bits + static_cast<ptrdiff_t>(y) * surface.stride;
    for (int32_t x = 0; x < surface.width; ++x, pixel += 4) {
      for (int32_t channel = 0; channel < 3; ++channel)
        hash = (hash ^ pixel[channel]) * 1099511628211u;
    }
  }
  return hash;
}

LoadOutcome load(GraphicsSurface& surface, Picture picture) {
  // Clears the message of the load before; otherwise a picture that decodes after a failed one
  // could be reported as a success with a message.
  surface.setErrorText(nullptr);
  ByteBuffer buffer(picture.data, static_cast<uint32_t>(picture.size));
  const bool decoded = surface.loadJpeg(buffer);
  LoadOutcome outcome;
  outcome.fault = checkOutcome(surface, decoded);
  // Copied into a string, so the outcome does not depend on the surface's text once the next load
  // replaces it.
  if (!decoded && surface.errorText != nullptr) outcome.message = surface.errorText;
  outcome.width = surface.width;
  outcome.height = surface.height;
  // Failed loads are hashed as well: the pixels that they leave must also agree between the fast
  // and the plain code.
  if (surface.bits != nullptr) outcome.pixelHash = hashPixels(surface);
  return outcome;
}

// The first picture as the processor allows, the second on the paths without SSE2.
void loadPair(GraphicsSurface& surface, const Picture (&pictures)[2], LoadOutcome (&outcomes)[2]) {
  outcomes[0] = load(surface, pictures[0]);
  const bool hasSse2 = cpuInfo.hasSse2;
  // Switched off only after the first load, and put back below so that the next pair begins with
  // the processor's real setting.
  cpuInfo.hasSse2 = false;
  outcomes[1] = load(surface, pictures[1]);
  cpuInfo.hasSse2 = hasSse2;
}

std::string compare(const LoadOutcome& fast, const LoadOutcome& plain) {
  if (fast.message != plain.message) {
    return "fast paths end with \"" + fast.message + "\", plain code with \"" + plain.message +
           "\"";
  }
  if (fast.width != plain.width || fast.height != plain.height) {
    return "fast paths leave the surface " + describeSize(fast.width, fast.height) +
           ", plain code " + describeSize(plain.width, plain.height);
  }
  if (fast.pixelHash != plain.pixelHash) return "fast paths and plain code draw other pixels";
  return {};
}

}  // namespace

std::string checkPicturePair(GraphicsSurface& fast, GraphicsSurface& plain, const uint8_t* data,
                             size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // Only the first token splits the input; a later one stays in the second picture's bytes. With
  // 20 bytes and the 8-byte token at 5, the pictures are bytes 0 to 4 and 13 to 19.
  const size_t separator = input.find(kPictureSeparator);
  Picture pictures[2] = {{data, size}, {data, size}};
  if (separator != std::string_view::npos) {
    const size_t rest = separator + std::strlen(kPictureSeparator);
    pictures[0] = {data, separator};
    pictures[1] = {data + rest, size - rest};
  }
  const bool fastPaths = decoderFastPaths;
  LoadOutcome fastOutcomes[2];
  LoadOutcome plainOutcomes[2];
  decoderFastPaths = true;
  loadPair(fast, pictures, fastOutcomes);
  decoderFastPaths = false;
  loadPair(plain, pictures, plainOutcomes);
  // Put back before the results are examined, because the loop below returns at the first fault.
  decoderFastPaths = fastPaths;
  const char* const names[2] = {"first picture: ", "second picture: "};
  // A difference is reported only when both outcomes passed their own checks, and the first
  // picture's faults come before the second's.
  for (int32_t i = 0; i < 2; ++i) {
    if (!fastOutcomes[i].fault.empty()) return names[i] + fastOutcomes[i].fault;
    if (!plainOutcomes[i].fault.empty()) return names[i] + plainOutcomes[i].fault + " (plain code)";
    const std::string difference = compare(fastOutcomes[i], plainOutcomes[i]);
    if (!difference.empty()) return names[i] + difference;
  }
  return {};
}
