// The fuzzer's inputs kept in fuzz/regressions (one for each outcome it reached, and every
// input with which it once found a fault) are decoded again as the fuzzer does, into new
// surfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/picture_pair_check.h"
#include "graphics/graphics_surface.h"

namespace {

const std::filesystem::path kRegressionDirectory =
    std::filesystem::path(ZEDO_SOURCE_DIR) / "fuzz" / "regressions";

std::vector<std::string> regressionFiles() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(kRegressionDirectory, error)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string testName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::replace_if(
      name.begin(), name.end(),
      [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
  return name;
}

TEST(RegressionFiles, AreFound) { EXPECT_FALSE(regressionFiles().empty()) << kRegressionDirectory; }

class RegressionFile : public testing::TestWithParam<std::string> {};

TEST_P(RegressionFile, DecodesToAPictureOrAMessage) {
  std::ifstream file(kRegressionDirectory / GetParam(), std::ios::binary);
  ASSERT_TRUE(file) << GetParam();
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                   std::istreambuf_iterator<char>()};
  GraphicsSurface fast;
  GraphicsSurface plain;
  EXPECT_EQ(checkPicturePair(fast, plain, bytes.data(), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(Fuzz, RegressionFile, testing::ValuesIn(regressionFiles()), testName);

}  // namespace
