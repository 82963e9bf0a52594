// The decoder fuzzer's inputs kept in fuzz/regressions (its files, not its folders: one for
// each outcome it reached, and every input with which it once found a fault) are decoded
// again as the fuzzer does, into new surfaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/picture_pair_check.h"
#include "graphics/graphics_surface.h"
#include "tests/fuzz_regressions/regression_folder.h"

namespace {

const std::filesystem::path kRegressionDirectory = regressionFolder();

TEST(RegressionFiles, AreFound) {
  EXPECT_FALSE(regressionFiles(kRegressionDirectory).empty()) << kRegressionDirectory;
}

class RegressionFile : public testing::TestWithParam<std::string> {};

TEST_P(RegressionFile, DecodesToAPictureOrAMessage) {
  const std::filesystem::path path = kRegressionDirectory / GetParam();
  ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
  const std::vector<uint8_t> bytes = readRegressionFile(path);
  GraphicsSurface fast;
  GraphicsSurface plain;
  EXPECT_EQ(checkPicturePair(fast, plain, bytes.data(), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(Fuzz, RegressionFile,
                         testing::ValuesIn(regressionFiles(kRegressionDirectory)),
                         regressionTestName);

}  // namespace
