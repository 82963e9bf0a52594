// Whole decodes with the fast paths on and off: for every guard picture and each of its
// damaged copies, the same surface (size and every pixel byte) and the same error text.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "runtime/cpu_info.h"
#include "tests/speed_guard/damaged_copies.h"
#include "tests/speed_guard/surface_hash.h"

namespace {

#ifdef ZEDO_GUARD_PICTURES
const std::string kPictureDir = ZEDO_GUARD_PICTURES;
#else
const std::string kPictureDir;
#endif

std::vector<std::string> pictureNames() {
  std::vector<std::string> names;
  std::ifstream list(kPictureDir + "/pictures.txt");
  for (std::string name; std::getline(list, name);) {
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

std::vector<uint8_t> readPicture(const std::string& name) {
  std::ifstream file(kPictureDir + "/" + name + ".jpg", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void expectSameOutcome(const std::vector<uint8_t>& bytes, const std::string& what) {
  const DecodeOutcome straightforward = decodeOutcome(bytes, false);
  const DecodeOutcome fast = decodeOutcome(bytes, true);
  EXPECT_EQ(describe(straightforward), describe(fast)) << what;
}

class PictureGuard : public testing::TestWithParam<std::string> {};

TEST_P(PictureGuard, FastPathsGiveTheSameSurface) {
  const std::vector<uint8_t> picture = readPicture(GetParam());
  ASSERT_FALSE(picture.empty()) << "missing " << GetParam();
  expectSameOutcome(picture, "intact");
}

TEST_P(PictureGuard, FastPathsGiveTheSameSurfaceWithoutSse2) {
  const std::vector<uint8_t> picture = readPicture(GetParam());
  ASSERT_FALSE(picture.empty()) << "missing " << GetParam();
  const CpuInfo saved = cpuInfo;
  cpuInfo.hasSse2 = false;
  expectSameOutcome(picture, "intact, without SSE2");
  cpuInfo = saved;
}

TEST_P(PictureGuard, FastPathsGiveTheSameSurfaceAndTextWhenDamaged) {
  const std::vector<uint8_t> picture = readPicture(GetParam());
  ASSERT_FALSE(picture.empty()) << "missing " << GetParam();
  for (const DamagedCopy& copy : damagedCopies(picture))
    expectSameOutcome(copy.bytes, copy.description);
}

// A surface that has decoded a picture keeps its storage blocks and decodes the next
// picture into them: after each picture of the set (other sizes and samplings, failed
// decodes, the same picture) the outcome is that of a fresh surface.
TEST_P(PictureGuard, ReusedStorageGivesTheSameSurface) {
  const std::vector<std::string> names = pictureNames();
  const std::vector<uint8_t> picture = readPicture(GetParam());
  ASSERT_FALSE(picture.empty()) << "missing " << GetParam();
  const DecodeOutcome fresh = decodeOutcome(picture, false);
  // A decode refused before its frame header leaves the surface as the previous picture
  // left it, so only pictures that reach their frame compare with a fresh surface.
  if (!fresh.decoded && fresh.width == 8 && fresh.height == 8) GTEST_SKIP();
  for (const std::string& before : names) {
    const std::optional<DecodeOutcome> reused = decodeAfter(readPicture(before), picture);
    if (reused) {
      EXPECT_EQ(describe(fresh), describe(*reused)) << "after " << before;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(GuardPictures, PictureGuard, testing::ValuesIn(pictureNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PictureGuard);

// The set exists wherever cjpeg made it at build time.
TEST(GuardPictures, AreThere) {
  if (kPictureDir.empty()) GTEST_SKIP() << "cjpeg was not found: no guard pictures";
  EXPECT_FALSE(pictureNames().empty());
}

}  // namespace
