// Synthetic pictures encoded by cjpeg/jpegtran in many layouts; our decode must agree with
// djpeg's float decode (PSNR), and with the table colour path within two levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/reference/oracle_tools.h"
#include "tests/reference/picture_compare.h"
#include "tests/reference/scratch_directory.h"
#include "tests/reference/surface_picture.h"
#include "tests/reference/synthetic_images.h"

namespace {

// In dB: a mean squared error of about 10.3, or some 3.2 levels root mean square.
constexpr double kLeastPsnr = 38.0;
constexpr int kTablePathLargestDifference = 2;

// Progressive scripts for cjpeg/jpegtran -scans (component: Ss-Se, Ah, Al).
constexpr const char* kSpectralSelection =
    "0,1,2: 0-0, 0, 0; 0: 1-2, 0, 0; 0: 3-9, 0, 0; 2: 1-63, 0, 0; 0: 10-63, 0, 0;"
    " 1: 1-63, 0, 0;";
// Component 0's AC bands start at Al 3 and are refined 3 to 2, 2 to 1, 1 to 0; the DC values and
// the other components start at Al 2. Each refinement's Ah must equal the Al that the band reached
// before.
constexpr const char* kSuccessiveApproximation =
    "0,1,2: 0-0, 0, 2; 0: 1-5, 0, 3; 2: 1-63, 0, 2; 1: 1-63, 0, 2; 0: 6-63, 0, 3;"
    " 0: 1-63, 3, 2; 0,1,2: 0-0, 2, 1; 0: 1-63, 2, 1; 2: 1-63, 2, 1; 1: 1-63, 2, 1;"
    " 0,1,2: 0-0, 1, 0; 0: 1-63, 1, 0; 2: 1-63, 1, 0; 1: 1-63, 1, 0;";
// DC starts at Al 5 and component 0's AC at Al 6, so their values build up one bit at a time over
// many refinements. Component 1 comes whole in one scan, while component 2 refines coefficients
// 1-3 and gets 4-63 at once.
constexpr const char* kDeepApproximation =
    "0,1,2: 0-0, 0, 5; 0: 1-63, 0, 6; 1: 1-63, 0, 0; 2: 1-3, 0, 4; 2: 4-63, 0, 0;"
    " 0,1,2: 0-0, 5, 4; 0: 1-63, 6, 5; 0: 1-63, 5, 4; 0,1,2: 0-0, 4, 3; 0: 1-63, 4, 3;"
    " 2: 1-3, 4, 3; 0,1,2: 0-0, 3, 2; 0: 1-63, 3, 2; 2: 1-3, 3, 2; 0,1,2: 0-0, 2, 1;"
    " 0: 1-63, 2, 1; 2: 1-3, 2, 1; 0,1,2: 0-0, 1, 0; 0: 1-63, 1, 0; 2: 1-3, 1, 0;";
// Band 1-5 starts one bit coarser than 6-63 and is brought to Al 1 first, so that the last scan
// can refine 1-63 together.
constexpr const char* kGreyApproximation =
    "0: 0-0, 0, 1; 0: 1-5, 0, 2; 0: 6-63, 0, 1; 0: 1-5, 2, 1; 0: 0-0, 1, 0; 0: 1-63, 1, 0;";

struct EncodingCase {
  std::string name;
  Pattern pattern;
  int width;
  int height;
  int channels;
  std::string cjpegOptions;     // "{scans}" stands for the scan script's file
  const char* scanScript;       // none: no script
  std::string jpegtranOptions;  // empty: cjpeg's file is used as it is
  bool extendedSequential;      // SOF0 rewritten as SOF1, which decodes the same
};

void PrintTo(const EncodingCase& encoding, std::ostream* out) { *out << encoding.name; }

// Replaces the first "{scans}", whose length is 7; options without it come back unchanged.
std::string withScans(std::string options, const std::string& scansFile) {
  const size_t at = options.find("{scans}");
  if (at != std::string::npos) options.replace(at, 7, scansFile);
  return options;
}

// Changes the first 0xFF 0xC0 pair and stops, so later bytes are left alone. A stream without that
// pair, such as a progressive one with SOF2, stays as it is.
void markExtendedSequential(std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
      bytes[i + 1] = 0xC1;
      return;
    }
  }
}

// GoogleTest builds a new fixture for each case, so each has its own scratch member for the fixed
// file names used below.
class ReferenceAgreement : public testing::TestWithParam<EncodingCase> {
 protected:
  void SetUp() override {
    if (!haveOracleTools()) GTEST_SKIP() << "cjpeg, djpeg or jpegtran is not installed";
  }

  // Encodes the case's picture as it says; the JPEG's bytes.
  std::vector<uint8_t> encode(const EncodingCase& encoding) {
    const Picture picture =
        makePicture(encoding.pattern, encoding.width, encoding.height, encoding.channels);
    const std::string source = scratch.file(encoding.channels == 1 ? "in.pgm" : "in.ppm");
    const std::string scans = scratch.file("scans.txt");
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. After a
    // failed step the work goes on, and the caller's check for empty bytes catches a missing JPEG.
    EXPECT_TRUE(writeNetpbm(source, picture));
    if (encoding.scanScript != nullptr) {
      // strlen leaves the terminating zero out of the script file.
      writeBytes(scans,
                 std::vector<uint8_t>(encoding.scanScript,
                                      encoding.scanScript + std::strlen(encoding.scanScript)));
    }
    std::string jpeg = scratch.file("cjpeg.jpg");
    // The placeholder is filled in for both tools, so a case can hand its script to cjpeg or to
    // jpegtran.
    EXPECT_TRUE(encodeWithCjpeg(withScans(encoding.cjpegOptions, scans), source, jpeg));
    if (!encoding.jpegtranOptions.empty()) {
      const std::string transcoded = scratch.file("jpegtran.jpg");
      EXPECT_TRUE(
          transcodeWithJpegtran(withScans(encoding.jpegtranOptions, scans), jpeg, transcoded));
      jpeg = transcoded;
    }
    std::vector<uint8_t> bytes = readBytes(jpeg);
    // Done before final.jpg is written, so djpeg and our decoder get the same bytes.
    if (encoding.extendedSequential) markExtendedSequential(bytes);
    writeBytes(scratch.file("final.jpg"), bytes);
    return bytes;
  }

  ScratchDirectory scratch;
};

TEST_P(ReferenceAgreement, DecodesLikeDjpeg) {
  const EncodingCase& encoding = GetParam();
  const std::vector<uint8_t> bytes = encode(encoding);
  ASSERT_FALSE(bytes.empty());
  Picture reference;
  ASSERT_TRUE(decodeWithDjpeg(scratch.file("final.jpg"), reference));

  const SurfaceDecode ours = decodeWithSurface(bytes);
  ASSERT_TRUE(ours.decoded) << ours.message;
  // Our surface is at least 8 pixels on a side, while djpeg keeps the true size: a 3x9 picture
  // gives 8x9 here and 3x9 there. The comparisons walk the reference's size, so the extra columns
  // and rows are not judged.
  ASSERT_EQ(ours.picture.width, std::max(encoding.width, 8));
  ASSERT_EQ(ours.picture.height, std::max(encoding.height, 8));
  ASSERT_EQ(reference.width, encoding.width);
  ASSERT_EQ(reference.height, encoding.height);
  const double agreement = psnr(ours.picture, reference);
  EXPECT_GE(agreement, kLeastPsnr);

  // Decodes the same bytes a second time through the table path. The limit here holds for the
  // worst single sample, which an average such as PSNR could hide.
  const SurfaceDecode table = decodeWithTablePath(bytes);
  ASSERT_TRUE(table.decoded) << table.message;
  const int tableDifference = maxAbsDifference(table.picture, reference);
  EXPECT_LE(tableDifference, kTablePathLargestDifference);
  std::printf("[agreement] %-40s psnr %6.2f dB, table path max difference %d\n",
              encoding.name.c_str(), agreement, tableDifference);
}

// Crosses three patterns with ten layouts, 30 cases in all. The size 67x45 is no multiple of 8 (8
// * 8 + 3 by 5 * 8 + 5), so the right and bottom blocks are partly filled in each layout.
std::vector<EncodingCase> layoutCases() {
  struct Layout {
    const char* name;
    int channels;
    const char* options;
  };
  const Layout layouts[] = {
      {"s444", 3, "-sample 1x1"},
      {"s422", 3, "-sample 2x1"},
      {"s420", 3, "-sample 2x2"},
      {"s440", 3, "-sample 1x2"},
      {"s411", 3, "-sample 4x1"},
      {"mixed_2x2_1x2_1x2", 3, "-sample 2x2,1x2,1x2"},
      {"chroma_larger_1x1_2x2_1x1", 3, "-sample 1x1,2x2,1x1"},
      {"grey", 1, "-grayscale"},
      {"q100_444", 3, "-quality 100 -sample 1x1"},
      {"q30_420", 3, "-quality 30 -sample 2x2"},
  };
  std::vector<EncodingCase> cases;
  for (Pattern pattern : {Pattern::kGradient, Pattern::kNoise, Pattern::kEdges}) {
    for (const Layout& layout : layouts) {
      cases.push_back({std::string(patternName(pattern)) + "_" + layout.name, pattern, 67, 45,
                       layout.channels, layout.options, nullptr, "", false});
    }
  }
  return cases;
}

std::vector<EncodingCase> progressiveAndRestartCases() {
  std::vector<EncodingCase> cases;
  for (Pattern pattern : {Pattern::kGradient, Pattern::kNoise, Pattern::kEdges}) {
    const std::string name = patternName(pattern);
    // Captures the loop's pattern and name by reference, which holds because it is called only
    // within the same pass.
    const auto add = [&](const std::string& suffix, int channels, const std::string& options,
                         const char* script, const std::string& jpegtran = "",
                         bool extended = false) {
      cases.push_back(
          {name + "_" + suffix, pattern, 61, 47, channels, options, script, jpegtran, extended});
    };
    // Without a script, cjpeg uses its own progressive scan sequence.
    add("progressive_default", 3, "-progressive -sample 2x2", nullptr);
    add("progressive_spectral", 3, "-sample 2x1 -scans {scans}", kSpectralSelection);
    add("progressive_approximation", 3, "-sample 2x2 -scans {scans}", kSuccessiveApproximation);
    add("progressive_deep_444", 3, "-sample 1x1 -scans {scans}", kDeepApproximation);
    // The same script over mixed sampling factors, where the components differ in how many blocks
    // they have per MCU.
    add("progressive_deep_mixed", 3, "-sample 2x2,1x2,1x2 -scans {scans}", kDeepApproximation);
    add("progressive_grey", 1, "-grayscale -scans {scans}", kGreyApproximation);
    add("progressive_restart_blocks", 3, "-progressive -sample 2x2 -restart 2B", nullptr);
    // A plain number counts MCU rows, so 1 restarts after each row; with the suffix B, as in 3B,
    // it counts MCUs.
    add("restart_rows", 3, "-sample 2x2 -restart 1", nullptr);
    add("restart_blocks", 3, "-sample 2x1 -restart 3B", nullptr);
    add("restart_every_mcu_grey", 1, "-grayscale -restart 1B", nullptr);
    add("optimized", 3, "-optimize -sample 2x2", nullptr);
    add("jpegtran_optimized", 3, "-sample 1x1", nullptr, "-optimize");
    add("jpegtran_progressive", 3, "-sample 2x2", nullptr, "-progressive");
    // The cjpeg options hold no placeholder, so the script takes effect in jpegtran, on a file
    // that was first written as baseline.
    add("jpegtran_scans_restart", 3, "-sample 2x2", kSuccessiveApproximation,
        "-scans {scans} -restart 1");
    add("extended_sequential", 3, "-sample 2x2", nullptr, "", true);
  }
  return cases;
}

// Every square side from 1 to 17, and a grid of widths and heights around block and MCU edges.
std::vector<EncodingCase> sizeCases() {
  std::vector<EncodingCase> cases;
  // Two cases for each of the 17 sides. From 9 on a second block is needed in each direction, and
  // at 17 a third.
  for (int side = 1; side <= 17; ++side) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    cases.push_back({"edges_" + size + "_s444_progressive", Pattern::kEdges, side, side, 3,
                     "-sample 1x1 -progressive", nullptr, "", false});
    cases.push_back({"gradient_" + size + "_grey", Pattern::kGradient, side, side, 1, "-grayscale",
                     nullptr, "", false});
  }
  // With 2x2 sampling an MCU covers 16x16 pixels: 7, 8, 9 lie around a block's edge and 15, 16, 17
  // around an MCU's. The nine sides make 81 pairs, including narrow ones such as 1x17.
  const int sides[] = {1, 2, 3, 7, 8, 9, 15, 16, 17};
  for (int width : sides) {
    for (int height : sides) {
      const std::string size = std::to_string(width) + "x" + std::to_string(height);
      cases.push_back({"noise_" + size + "_s420", Pattern::kNoise, width, height, 3, "-sample 2x2",
                       nullptr, "", false});
    }
  }
  for (const char* options : {"-sample 2x2", "-sample 1x1", "-sample 4x1 -progressive"}) {
    // Adding 8 skips "-sample ", so the third name is "width401_4x1 -progressive", which caseName
    // turns into "width401_4x1__progressive".
    const std::string name = std::string("width401_") + (options + 8);
    // 401 is 50 * 8 + 1 and 25 * 16 + 1, which leaves one pixel column in the last block, and in
    // the last MCU with 2x2 sampling.
    cases.push_back({name, Pattern::kEdges, 401, 13, 3, options, nullptr, "", false});
  }
  return cases;
}

std::string caseName(const testing::TestParamInfo<EncodingCase>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    // The cast matters: isalnum is undefined for negative char values. Two names that differ only
    // in replaced characters would collide, and GoogleTest requires names to be unique within a
    // suite.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, ReferenceAgreement, testing::ValuesIn(layoutCases()), caseName);
INSTANTIATE_TEST_SUITE_P(ProgressiveAndRestarts, ReferenceAgreement,
                         testing::ValuesIn(progressiveAndRestartCases()), caseName);
INSTANTIATE_TEST_SUITE_P(Sizes, ReferenceAgreement, testing::ValuesIn(sizeCases()), caseName);

}  // namespace
