// Streams whose decoding work would outgrow the input and the frame if the decoder had a
// quadratic path. Each is large enough that such a path would run past the test's time-out.
#include <gtest/gtest.h>

#include "tests/fuzz_regressions/hostile_streams.h"
#include "tests/fuzz_regressions/surface_decode.h"

namespace {

constexpr uint16_t kLargestSide = 4096;

TEST(EndOfBandRuns, OverTheLargestFrameDecode) {
  const SurfaceOutcome outcome = decodeWithNewSurface(eobRunPicture(kLargestSide, 100, 100));
  EXPECT_EQ(outcome.message, "");
  EXPECT_EQ(outcome.width, kLargestSide);
  EXPECT_EQ(outcome.height, kLargestSide);
}

}  // namespace

namespace {
TEST(Probe, AlternatingFrames) {
  HostileStream stream;
  for (int i = 0; i < 10000; ++i) stream.frame(0xC0, 64, static_cast<uint16_t>(64 - i % 2), {{1, 0x11}});
  const SurfaceOutcome outcome = decodeWithNewSurface(stream.eoi().bytes);
  EXPECT_EQ(outcome.message, "");
}
}  // namespace
