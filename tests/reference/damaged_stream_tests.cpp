// Damaged JPEG data: cut short, a marker inside the entropy-coded data, flipped bytes. Each
// decode must end, with success or with one of the decoder's own messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/reference/known_messages.h"
#include "tests/reference/oracle_tools.h"
#include "tests/reference/scratch_directory.h"
#include "tests/reference/surface_picture.h"
#include "tests/reference/synthetic_images.h"

namespace {

struct DamageSource {
  const char* name;
  int channels;
  const char* cjpegOptions;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes.
void PrintTo(const DamageSource& source, std::ostream* out) { *out << source.name; }

// Half-open: end is the offset just past the last byte.
struct ByteRange {
  size_t begin;
  size_t end;
};

// The entropy-coded data of each scan: from the end of its SOS header to the marker after it
// (RSTn markers count as data).
std::vector<ByteRange> entropyRanges(const std::vector<uint8_t>& bytes) {
  std::vector<ByteRange> ranges;
  // Starts after the two bytes of SOI, which carry no length field.
  size_t i = 2;
  while (i + 3 < bytes.size()) {
    // Steps over bytes that start no marker, and over 0xFF fill bytes in front of one.
    if (bytes[i] != 0xFF || bytes[i + 1] == 0xFF) {
      ++i;
      continue;
    }
    const uint8_t marker = bytes[i + 1];
    if (marker == 0xD9) break;
    // The length counts its own two bytes but not the marker's: a segment at i = 20 with length 17
    // ends at 20 + 2 + 17 = 39.
    const size_t end = i + 2 + (bytes[i + 2] << 8 | bytes[i + 3]);
    if (marker != 0xDA) {
      i = end;
      continue;
    }
    size_t data = end;
    // Stops at 0xFF followed by neither a stuffed 0 nor a restart marker; 0xD5 & 0xF8 is 0xD0, so
    // RST5 is passed over. Without a closing marker the range ends at the last byte.
    while (data + 1 < bytes.size() &&
           !(bytes[data] == 0xFF && bytes[data + 1] != 0 && (bytes[data + 1] & 0xF8) != 0xD0)) {
      ++data;
    }
    ranges.push_back({end, data});
    // Resumes on the marker that ended the scan, so the tables and scans of a progressive file are
    // walked too.
    i = data;
  }
  return ranges;
}

// Needs at least one range, since the result of max_element is dereferenced; SetUp asserts that.
ByteRange largest(const std::vector<ByteRange>& ranges) {
  return *std::max_element(ranges.begin(), ranges.end(), [](ByteRange a, ByteRange b) {
    return a.end - a.begin < b.end - b.begin;
  });
}

// Encodes one small picture per test and keeps its bytes and scan ranges. Each test damages a
// copy, so good stays intact between the damages.
class DamagedStream : public testing::TestWithParam<DamageSource> {
 protected:
  void SetUp() override {
    if (!haveOracleTools()) GTEST_SKIP() << "cjpeg is not installed";
    const DamageSource& source = GetParam();
    const std::string input = scratch.file(source.channels == 1 ? "in.pgm" : "in.ppm");
    ASSERT_TRUE(writeNetpbm(input, makePicture(Pattern::kEdges, 53, 38, source.channels)));
    ASSERT_TRUE(encodeWithCjpeg(source.cjpegOptions, input, scratch.file("good.jpg")));
    good = readBytes(scratch.file("good.jpg"));
    // Shows that a later failure comes from the damage and not from the encoding itself.
    ASSERT_TRUE(decodeWithSurface(good).decoded) << "the undamaged file decodes";
    scans = entropyRanges(good);
    ASSERT_FALSE(scans.empty());
    scanData = scans.front().begin;
  }

  ScratchDirectory scratch;
  std::vector<uint8_t> good;
  std::vector<ByteRange> scans;
  size_t scanData = 0;
};

TEST_P(DamagedStream, CutShortFailsWithADecoderMessage) {
  // Each value is the number of bytes kept. The cuts fall in the first headers, around the start
  // of the first scan's data, inside the body, and in the last three bytes, where even the loss of
  // half the EOI marker must be reported.
  const size_t cuts[] = {2,
                         4,
                         20,
                         scanData - 1,
                         scanData,
                         scanData + 1,
                         good.size() / 3,
                         good.size() / 2,
                         good.size() * 9 / 10,
                         good.size() - 3,
                         good.size() - 2,
                         good.size() - 1};
  for (size_t cut : cuts) {
    const std::vector<uint8_t> shortened(good.begin(), good.begin() + cut);
    const SurfaceDecode result = decodeWithSurface(shortened);
    EXPECT_FALSE(result.decoded) << "cut at " << cut;
    EXPECT_TRUE(isKnownDecoderMessage(result.message))
        << "cut at " << cut << ": \"" << result.message << "\"";
  }
}

TEST_P(DamagedStream, MarkerInsideEntropyDataFailsWithADecoderMessage) {
  // EOI, DHT, DQT, RST3, TEM and APP1: an early end, tables, a restart marker out of place, a
  // marker without a length, and an application segment.
  const uint8_t markers[] = {0xD9, 0xC4, 0xDB, 0xD3, 0x01, 0xE1};
  const ByteRange longest = largest(scans);
  const size_t span = longest.end - longest.begin;
  ASSERT_GT(span, 8u);
  for (uint8_t marker : markers) {
    // The first position lies in the first scan, the others in the longest one: with begin 600 and
    // span 100 they are 650 and 680.
    for (size_t at : {scanData + 1, longest.begin + span / 2, longest.begin + span * 4 / 5}) {
      if (good[at - 1] == 0xFF) ++at;  // keep stuffed pairs whole
      std::vector<uint8_t> damaged = good;
      damaged.insert(damaged.begin() + at, {0xFF, marker});
      const SurfaceDecode result = decodeWithSurface(damaged);
      EXPECT_FALSE(result.decoded) << "marker " << int(marker) << " at " << at;
      EXPECT_TRUE(isKnownDecoderMessage(result.message))
          << "marker " << int(marker) << " at " << at << ": \"" << result.message << "\"";
    }
  }
}

TEST_P(DamagedStream, FlippedBytesDecodeOrFailWithADecoderMessage) {
  // Seeded with the file's size, so the same file gets the same damage on each run.
  std::mt19937 random(static_cast<uint32_t>(good.size()));
  for (int trial = 0; trial < 60; ++trial) {
    std::vector<uint8_t> damaged = good;
    // One to four flips: trial 6 makes 1 + 6 % 4 = 3. Two of them may hit the same bit and cancel
    // out.
    const int flips = 1 + trial % 4;
    for (int flip = 0; flip < flips; ++flip) {
      // Most flips hit the headers' neighbourhood, the rest anywhere after SOI.
      const size_t end = trial % 2 == 0 ? std::min(scanData + 64, damaged.size()) : damaged.size();
      // Leaves SOI whole: with end = 100 the offsets run from 2 to 99.
      const size_t at = 2 + random() % (end - 2);
      damaged[at] ^= static_cast<uint8_t>(1u << (random() % 8));
    }
    const SurfaceDecode result = decodeWithSurface(damaged);
    // A flip may leave a stream that still decodes, so success counts as well as a known message.
    if (!result.decoded) {
      EXPECT_TRUE(isKnownDecoderMessage(result.message))
          << "trial " << trial << ": \"" << result.message << "\"";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, DamagedStream,
    testing::Values(DamageSource{"baseline_420", 3, "-sample 2x2"},
                    DamageSource{"baseline_grey_restart", 1, "-grayscale -restart 1B"},
                    DamageSource{"progressive_420", 3, "-progressive -sample 2x2"},
                    DamageSource{"progressive_restart", 3, "-progressive -restart 2B"},
                    DamageSource{"optimized_444_restart_rows", 3,
                                 "-optimize -sample 1x1 -restart 1"}),
    [](const testing::TestParamInfo<DamageSource>& info) { return std::string(info.param.name); });

}  // namespace
