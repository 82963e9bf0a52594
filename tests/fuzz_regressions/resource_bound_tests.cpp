// The memory a decode needs is bounded by its frame, and frames beyond the decoder's bound
// are refused before the surface or any storage is allocated.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/graphics_surface.h"
#include "jpeg/jpeg_decoder.h"
#include "runtime/byte_buffer.h"
#include "tests/fuzz_regressions/hostile_streams.h"
#include "tests/fuzz_regressions/surface_decode.h"

namespace {

// README, "Resource bounds": the most any accepted frame needs (65280 x 257 pixels, three
// components sampled 4 x 4).
constexpr uint64_t kStatedMaximumBytes = 631127040;

constexpr uint64_t kCoefficientBlockBytes = 128;
constexpr uint64_t kSampleBlockBytes = 256;

// What the decoder and surface hold for the image: component storage and the pixels.
uint64_t heldImageBytes(const GraphicsSurface& surface) {
  uint64_t bytes =
      4 * uint64_t{static_cast<uint32_t>(surface.width)} * static_cast<uint32_t>(surface.height);
  for (const JpegComponent& component : surface.decoder->components) {
    const uint64_t blocks = static_cast<uint32_t>(component.storedBlockCount());
    if (component.coefficients != nullptr) bytes += blocks * kCoefficientBlockBytes;
    if (component.sampleBlocks != nullptr) bytes += blocks * kSampleBlockBytes;
    if (component.upsampledPlane != nullptr) {
      bytes += 4 * uint64_t{static_cast<uint32_t>(component.planeWidth())} *
               static_cast<uint32_t>(component.planeHeight());
    }
  }
  return bytes;
}

struct FrameCase {
  const char* name;
  uint16_t width;
  uint16_t height;
  std::vector<FrameComponent> components;
};

// A progressive frame with one AC scan per component (end-of-band runs over its own grid), so
// that every component gets its storage; no EOI.
Bytes pictureWithoutEnd(const FrameCase& frame) {
  HostileStream stream;
  stream.frame(0xC2, frame.width, frame.height, frame.components);
  for (const FrameComponent& component : frame.components) {
    const int32_t hScale = 4 / (component.sampling >> 4);
    const int32_t vScale = 4 / (component.sampling & 0x0F);
    const int32_t blocks = ((frame.width + 8 * hScale - 1) / (8 * hScale)) *
                           ((frame.height + 8 * vScale - 1) / (8 * vScale));
    stream.scan({component.id}, 1, 1, 63, 0, 0).raw(eobRunData(blocks));
  }
  return stream.bytes;
}

const std::vector<FrameComponent> kGrey = {{1, 0x44}};
const std::vector<FrameComponent> kColourFullyPadded = {{1, 0x44}, {2, 0x44}, {3, 0x44}};
const std::vector<FrameComponent> kColourSubsampled = {{1, 0x44}, {2, 0x22}, {3, 0x11}};

class AcceptedFrame : public testing::TestWithParam<FrameCase> {};

// Runs the segments and draws the picture as readImage does, but looks at the storage
// before it is freed.
TEST_P(AcceptedFrame, HoldsNoMoreThanTheStatedBound) {
  GraphicsSurface surface;
  surface.startIdctPool();
  surface.decoder = new JpegDecoder(&surface);
  const Bytes bytes = pictureWithoutEnd(GetParam());
  ByteBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
  JpegInputFileStream stream;
  stream.attach(buffer);
  surface.decoder->readStreamHeader(stream);
  while (stream.hasMoreData()) {
    if (stream.readByte() == 0xFF) surface.decoder->processMarker(stream);
  }
  surface.decoder->finishImage();
  EXPECT_EQ(surface.width, GetParam().width);
  EXPECT_EQ(surface.height, GetParam().height);
  EXPECT_LE(heldImageBytes(surface), kStatedMaximumBytes);
  surface.decoder->freeImageData();
}

INSTANTIATE_TEST_SUITE_P(
    Bound, AcceptedFrame,
    testing::Values(FrameCase{"MostPadding", 65280, 257, kColourFullyPadded},
                    FrameCase{"WidestSubsampled", 65535, 256, kColourSubsampled}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

class RefusedFrame : public testing::TestWithParam<FrameCase> {};

TEST_P(RefusedFrame, LeavesTheSurfaceAsItWas) {
  const SurfaceOutcome outcome = decodeWithNewSurface(pictureWithoutEnd(GetParam()));
  EXPECT_EQ(outcome.message, "Image Too Large");
  EXPECT_EQ(outcome.width, 8);
  EXPECT_EQ(outcome.height, 8);
}

INSTANTIATE_TEST_SUITE_P(
    Bound, RefusedFrame,
    testing::Values(FrameCase{"OneLineOver", 4096, 4097, kGrey},
                    FrameCase{"MostPaddingOneLineOver", 65280, 258, kColourFullyPadded},
                    FrameCase{"Largest", 65535, 65535, kColourFullyPadded}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

}  // namespace
