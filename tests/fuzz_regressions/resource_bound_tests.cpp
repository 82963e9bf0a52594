// The memory a decode needs is bounded by its frame, and frames beyond the decoder's bound
// are refused before the surface or any storage is allocated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/graphics_surface.h"
#include "jpeg/jpeg_decoder.h"
#include "runtime/byte_buffer.h"
#include "tests/fuzz_regressions/heap_peak.h"
#include "tests/fuzz_regressions/hostile_streams.h"
#include "tests/fuzz_regressions/surface_decode.h"

namespace {

// docs/architecture.md, "Resource bounds": the most any accepted frame needs (65280 x 257 pixels,
// three components sampled 4 x 4).
constexpr uint64_t kStatedMaximumBytes = 631127040;

constexpr uint64_t kCoefficientBlockBytes = 128;
constexpr uint64_t kSampleBlockBytes = 256;
// Heap that a decode needs besides the image: the decoder (about 45 KB), the IDCT workers'
// records, the stream.
constexpr uint64_t kFixedAllowance = uint64_t{1} << 20;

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

int32_t horizontalFactor(const FrameComponent& component) { return component.sampling >> 4; }
int32_t verticalFactor(const FrameComponent& component) { return component.sampling & 0x0F; }

// The MCU grid of a frame.
struct McuGrid {
  int32_t hMax = 1;
  int32_t vMax = 1;
  int32_t cols = 0;
  int32_t rows = 0;
};

McuGrid mcuGrid(const FrameCase& frame) {
  McuGrid grid;
  for (const FrameComponent& component : frame.components) {
    grid.hMax = std::max(grid.hMax, horizontalFactor(component));
    grid.vMax = std::max(grid.vMax, verticalFactor(component));
  }
  grid.cols = (frame.width + 8 * grid.hMax - 1) / (8 * grid.hMax);
  grid.rows = (frame.height + 8 * grid.vMax - 1) / (8 * grid.vMax);
  return grid;
}

// The bound for a frame in docs/architecture.md: per component 128 + 256 bytes per stored block and
// a plane of the MCU-padded frame in 32-bit samples, and 4 bytes per pixel of the surface.
uint64_t statedBound(const FrameCase& frame) {
  const McuGrid grid = mcuGrid(frame);
  const uint64_t mcus =
      uint64_t{static_cast<uint32_t>(grid.cols)} * static_cast<uint32_t>(grid.rows);
  const uint64_t paddedPixels = mcus * 64 * grid.hMax * grid.vMax;
  uint64_t bytes =
      4 * uint64_t{std::max<uint16_t>(frame.width, 8)} * std::max<uint16_t>(frame.height, 8);
  for (const FrameComponent& component : frame.components) {
    const uint64_t storedBlocks = mcus * horizontalFactor(component) * verticalFactor(component);
    bytes += storedBlocks * (kCoefficientBlockBytes + kSampleBlockBytes) + 4 * paddedPixels;
  }
  return bytes;
}

// A progressive frame with one AC scan per component (end-of-band runs over its own grid), so
// that every component gets its storage.
HostileStream& appendFrame(HostileStream& stream, const FrameCase& frame) {
  stream.frame(0xC2, frame.width, frame.height, frame.components);
  const McuGrid grid = mcuGrid(frame);
  for (const FrameComponent& component : frame.components) {
    const int32_t blockWidth = 8 * grid.hMax / horizontalFactor(component);
    const int32_t blockHeight = 8 * grid.vMax / verticalFactor(component);
    const int32_t blocks = ((frame.width + blockWidth - 1) / blockWidth) *
                           ((frame.height + blockHeight - 1) / blockHeight);
    stream.scan({component.id}, 1, 1, 63, 0, 0).raw(eobRunData(blocks));
  }
  return stream;
}

// The frame without EOI.
Bytes pictureWithoutEnd(const FrameCase& frame) {
  HostileStream stream;
  return appendFrame(stream, frame).bytes;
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
  EXPECT_LE(heldImageBytes(surface), statedBound(GetParam()));
  EXPECT_LE(statedBound(GetParam()), kStatedMaximumBytes);
  surface.decoder->freeImageData();
}

// The heap that the whole decode takes, counted by the address sanitizer.
TEST_P(AcceptedFrame, NeedsNoMoreHeapThanTheStatedBound) {
  if (!heap_peak::available()) GTEST_SKIP() << "counted only under the address sanitizer";
  HostileStream stream;
  const Bytes picture = appendFrame(stream, GetParam()).eoi().bytes;
  SurfaceDecoder decoder;
  heap_peak::start();
  EXPECT_EQ(decoder.load(picture).message, "");
  EXPECT_LE(heap_peak::growthSinceStart(), statedBound(GetParam()) + kFixedAllowance);
}

INSTANTIATE_TEST_SUITE_P(
    Bound, AcceptedFrame,
    testing::Values(FrameCase{"MostPadding", 65280, 257, kColourFullyPadded},
                    FrameCase{"WidestSubsampled", 65535, 256, kColourSubsampled}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// Each frame header replaces the frame, and each frame is a little larger than the last, so
// the storage of a replaced frame can serve the next one only in part. A decode may serve a
// request from a kept block of up to twice its size, hence the factor 2.
TEST(ReplacedFrames, DoNotAddUpTheirStorage) {
  if (!heap_peak::available()) GTEST_SKIP() << "counted only under the address sanitizer";
  HostileStream stream;
  FrameCase frame{"Growing", 4096, 0, {{1, 0x11}}};
  for (int32_t header = 0; header < 16; ++header) {
    frame.height = static_cast<uint16_t>(3968 + 8 * header);
    appendFrame(stream, frame);
  }
  SurfaceDecoder decoder;
  heap_peak::start();
  EXPECT_EQ(decoder.load(stream.eoi().bytes).message, "");
  EXPECT_LE(heap_peak::growthSinceStart(), 2 * statedBound(frame) + kFixedAllowance);
}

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
