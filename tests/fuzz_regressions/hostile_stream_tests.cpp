// Streams whose decoding work would outgrow the input and the frame if the decoder had a
// quadratic path, and scan headers whose parameters leave the coefficient range. The large
// ones are large enough that such a path would run far past the test's time-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fuzz_regressions/hostile_streams.h"
#include "tests/fuzz_regressions/surface_decode.h"

namespace {

constexpr uint16_t kLargestSide = 4096;
// docs/architecture.md, "Resource bounds".
constexpr int32_t kMaxScansPerImage = 256;
constexpr int32_t kMaxFrameHeadersPerImage = 16;
constexpr size_t kLongRun = size_t{8} << 20;

TEST(EndOfBandRuns, CoverTheLargestFrameInEveryScan) {
  const SurfaceOutcome outcome = decodeWithNewSurface(eobRunPicture(kLargestSide, 16, 16));
  EXPECT_EQ(outcome.message, "");
  EXPECT_EQ(outcome.width, kLargestSide);
  EXPECT_EQ(outcome.height, kLargestSide);
}

TEST(Scans, UpToTheLimitDecode) {
  const Bytes picture = eobRunPicture(64, kMaxScansPerImage / 2, kMaxScansPerImage / 2);
  EXPECT_EQ(decodeWithNewSurface(picture).message, "");
}

// Each scan may pass over the whole frame without reading a bit; without the limit, a few
// megabytes of such scans over the largest frame would take hours.
TEST(Scans, BeyondTheLimitAreRefused) {
  const Bytes picture = eobRunPicture(64, kMaxScansPerImage / 2, kMaxScansPerImage / 2 + 1);
  EXPECT_EQ(decodeWithNewSurface(picture).message, "Too Many Scans");
}

TEST(Scans, AreCountedPerImage) {
  SurfaceDecoder decoder;
  const Bytes picture = eobRunPicture(64, kMaxScansPerImage, 0);
  EXPECT_EQ(decoder.load(picture).message, "");
  EXPECT_EQ(decoder.load(picture).message, "");
}

TEST(RestartMarkers, BeforeEveryBlockOfALargeFrameDecode) {
  const SurfaceOutcome outcome = decodeWithNewSurface(restartPicture(2048, 2048, 0));
  EXPECT_EQ(outcome.message, "");
  EXPECT_EQ(outcome.width, 2048);
}

struct FillCase {
  const char* name;
  Bytes (*picture)();  // made when the test runs: each is several megabytes
  const char* message;
};

// A small baseline picture of four flat blocks, cut before its EOI.
Bytes smallPictureBody() {
  HostileStream stream;
  stream.frame(0xC0, 16, 16, {{1, 0x11}}).scan({1}, 0, 0, 63, 0, 0).raw(flatBlockData(4));
  return stream.bytes;
}

Bytes withTail(uint8_t value, bool eoi) {
  HostileStream stream;
  stream.bytes = smallPictureBody();
  stream.repeat(value, kLongRun);
  if (eoi) stream.eoi();
  return stream.bytes;
}

class FillBytes : public testing::TestWithParam<FillCase> {};

TEST_P(FillBytes, AreSkippedInOnePass) {
  EXPECT_EQ(decodeWithNewSurface(GetParam().picture()).message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    LongRuns, FillBytes,
    testing::Values(FillCase{"BeforeARestartMarker", [] { return restartPicture(16, 8, kLongRun); },
                             ""},
                    FillCase{"BeforeTheEndOfImage", [] { return withTail(0xFF, true); }, ""},
                    FillCase{"OtherBytesBetweenSegments", [] { return withTail(0x00, true); }, ""},
                    FillCase{"UpToTheEndOfTheInput", [] { return withTail(0xFF, false); },
                             "Unexpected end of file"}),
    [](const testing::TestParamInfo<FillCase>& info) { return info.param.name; });

// Frame geometries that need storage of different sizes, each followed by a scan that
// fills it: a baseline scan of flat blocks or a progressive scan of end-of-band runs.
struct Geometry {
  uint8_t marker;
  uint16_t width;
  uint16_t height;
  std::vector<FrameComponent> components;
  int32_t mcuBlocks;  // blocks of one MCU: the sum of h x v
  int32_t mcuWidth;
  int32_t mcuHeight;
};

const std::vector<Geometry> kGeometries = {
    {0xC0, 8, 8, {{1, 0x11}}, 1, 8, 8},
    {0xC0, 40, 24, {{1, 0x22}, {2, 0x11}, {3, 0x11}}, 6, 16, 16},
    {0xC2, 64, 8, {{1, 0x11}}, 1, 8, 8},
    {0xC0, 24, 40, {{7, 0x12}, {8, 0x11}, {9, 0x11}}, 4, 8, 16},
    {0xC0, 33, 17, {{1, 0x41}, {2, 0x21}, {3, 0x11}}, 7, 32, 8},
    {0xC2, 17, 33, {{4, 0x11}}, 1, 8, 8},
};

HostileStream& frameWithScan(HostileStream& stream, const Geometry& geometry) {
  stream.frame(geometry.marker, geometry.width, geometry.height, geometry.components);
  if (geometry.marker == 0xC2) {
    const uint8_t id = geometry.components[0].id;
    return stream.scan({id}, 1, 1, 63, 0, 0)
        .raw(eobRunData(blockCount(geometry.width, geometry.height)));
  }
  std::vector<uint8_t> ids;
  for (const FrameComponent& component : geometry.components) ids.push_back(component.id);
  const int32_t mcus = ((geometry.width + geometry.mcuWidth - 1) / geometry.mcuWidth) *
                       ((geometry.height + geometry.mcuHeight - 1) / geometry.mcuHeight);
  return stream.scan(ids, 0, 0, 63, 0, 0).raw(flatBlockData(mcus * geometry.mcuBlocks));
}

// Under the address sanitizer, storage kept from an earlier geometry would be read or
// written out of bounds.
TEST(RepeatedFrameHeaders, UpToTheLimitEachGetStorageOfItsOwnGeometry) {
  HostileStream stream;
  for (int32_t header = 0; header < kMaxFrameHeadersPerImage; ++header) {
    frameWithScan(stream, kGeometries[header % kGeometries.size()]);
  }
  const Geometry& last = kGeometries[(kMaxFrameHeadersPerImage - 1) % kGeometries.size()];
  const SurfaceOutcome outcome = decodeWithNewSurface(stream.eoi().bytes);
  EXPECT_EQ(outcome.message, "");
  EXPECT_EQ(outcome.width, last.width);
  EXPECT_EQ(outcome.height, last.height);
}

TEST(RepeatedFrameHeaders, OfOtherGeometryInTheNextImageGetFreshStorage) {
  SurfaceDecoder decoder;
  for (const Geometry& geometry : kGeometries) {
    HostileStream stream;
    const SurfaceOutcome outcome = decoder.load(frameWithScan(stream, geometry).eoi().bytes);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(outcome.width, std::max<int32_t>(8, geometry.width));
    EXPECT_EQ(outcome.height, std::max<int32_t>(8, geometry.height));
  }
}

// Each frame header of another size replaces the surface's pixel memory; without the limit,
// a megabyte of headers alternating between the largest sizes would take minutes.
TEST(RepeatedFrameHeaders, BeyondTheLimitAreRefused) {
  HostileStream stream;
  for (int32_t header = 0; header < 100000; ++header) {
    stream.frame(0xC0, kLargestSide, static_cast<uint16_t>(kLargestSide - header % 2), {{1, 0x11}});
  }
  const SurfaceOutcome outcome = decodeWithNewSurface(stream.eoi().bytes);
  EXPECT_EQ(outcome.message, "Too Many Frame Headers");
  EXPECT_EQ(outcome.height, kLargestSide - (kMaxFrameHeadersPerImage - 1) % 2);
}

struct ScanParameters {
  const char* name;
  uint8_t ss;
  uint8_t se;
  uint8_t ah;
  uint8_t al;
  const char* message;
};

// A grey progressive picture of 2 x 2 blocks with one scan of the given parameters; DC
// scans get four zero differences, AC scans an end-of-band run over the four blocks.
Bytes pictureWithScan(const ScanParameters& scan) {
  HostileStream stream;
  stream.frame(0xC2, 16, 16, {{1, 0x11}});
  const bool dc = scan.ss == 0;
  stream.scan({1}, dc ? 0 : 1, scan.ss, scan.se, scan.ah, scan.al);
  stream.raw(dc ? Bytes{0x00, 0x00} : eobRunData(4));
  return stream.eoi().bytes;
}

class ProgressiveScanParameters : public testing::TestWithParam<ScanParameters> {};

TEST_P(ProgressiveScanParameters, StayInsideTheBlock) {
  EXPECT_EQ(decodeWithNewSurface(pictureWithScan(GetParam())).message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    OutOfRange, ProgressiveScanParameters,
    testing::Values(
        ScanParameters{"StartAboveEnd", 10, 5, 0, 0, ""},
        ScanParameters{"StartAboveEndRefining", 10, 5, 1, 0, ""},
        ScanParameters{"StartAndEndPast63", 64, 64, 0, 0, "Spectral Selection out of Range"},
        ScanParameters{"EndPast63", 1, 64, 0, 0, "Spectral Selection out of Range"},
        ScanParameters{"EndAt255", 1, 255, 1, 0, "Spectral Selection out of Range"},
        ScanParameters{"StartPast63AboveEnd", 200, 63, 0, 0, ""},
        ScanParameters{"DcWithAcBand", 0, 5, 0, 0, "Progressive scan contains DC and AC data"},
        ScanParameters{"DcFirstLow15", 0, 0, 0, 15, ""},
        ScanParameters{"DcRefineLow15", 0, 0, 15, 15, ""},
        ScanParameters{"AcFirstLow15", 1, 63, 0, 15, ""},
        ScanParameters{"AcRefineLow15", 1, 63, 15, 15, ""}),
    [](const testing::TestParamInfo<ScanParameters>& info) { return info.param.name; });

}  // namespace
