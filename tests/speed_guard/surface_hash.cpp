/*
 * Decodes JPEG bytes into a GraphicsSurface and boils the result down to a DecodeOutcome that
 * tests can compare. Both entry points go through load, one with a new surface and a chosen switch
 * setting, the other with two decodes into one surface. The switch is shared, so decodes with
 * different settings must not overlap.
 */
#include "tests/speed_guard/surface_hash.h"

#include <cinttypes>
#include <cstdio>

#include "graphics/graphics_surface.h"
#include "jpeg/decoder_fast_paths.h"
#include "runtime/byte_buffer.h"

namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// FNV-1a over the first 4 * width bytes of each row; stride bytes beyond them are left out, so
// padding cannot make equal pictures differ.
uint64_t hashPixels(const GraphicsSurface& surface) {
  uint64_t hash = kFnvOffset;
  for (int32_t y = 0; y < surface.height; ++y) {
    const uint8_t* row = surface.bits + static_cast<ptrdiff_t>(y) * surface.stride;
    for (int32_t i = 0; i < 4 * surface.width; ++i) hash = (hash ^ row[i]) * kFnvPrime;
  }
  return hash;
}

// Sets the switch for one decode and puts it back on afterwards.
class FastPathSetting {
 public:
  explicit FastPathSetting(bool on) { decoderFastPaths = on; }
  // Sets true rather than the earlier value, so settings must not be nested.
  ~FastPathSetting() { decoderFastPaths = true; }
};

DecodeOutcome load(GraphicsSurface& surface, const std::vector<uint8_t>& bytes) {
  ByteBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
  DecodeOutcome outcome;
  outcome.decoded = surface.loadJpeg(buffer);
  if (surface.errorText != nullptr) outcome.message = surface.errorText;
  outcome.width = surface.width;
  outcome.height = surface.height;
  outcome.pixelHash = surface.bits != nullptr ? hashPixels(surface) : 0;
  return outcome;
}

}  // namespace

DecodeOutcome decodeOutcome(const std::vector<uint8_t>& bytes, bool fastPaths) {
  const FastPathSetting setting(fastPaths);
  GraphicsSurface surface;
  return load(surface, bytes);
}

std::optional<DecodeOutcome> decodeAfter(const std::vector<uint8_t>& first,
                                         const std::vector<uint8_t>& second) {
  GraphicsSurface surface;
  if (!load(surface, first).decoded) return std::nullopt;
  return load(surface, second);
}

std::string describe(const DecodeOutcome& outcome) {
  // The formatted part needs at most 55 characters; the message is appended as a string, so the
  // array does not limit it.
  char text[96];
  std::snprintf(text, sizeof text, "%s %dx%d pixels %016llx",
                outcome.decoded ? "decoded" : "failed", outcome.width, outcome.height,
                static_cast<unsigned long long>(outcome.pixelHash));
  return text + (outcome.message.empty() ? std::string() : " \"" + outcome.message + "\"");
}
