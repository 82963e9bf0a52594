// The public test pictures (when present): each decodes like djpeg or is refused with the
// right message; every fuzzing seed ends with success or a decoder message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/reference/known_messages.h"
#include "tests/reference/oracle_tools.h"
#include "tests/reference/picture_compare.h"
#include "tests/reference/surface_picture.h"

namespace {

// ZEDO_SHARED_DIR is a string literal set by the build; tests whose files are absent below it are
// skipped.
const std::filesystem::path kPictures = std::filesystem::path(ZEDO_SHARED_DIR) / "testdata/jpeg";

// A null refusal selects the comparison with djpeg; otherwise the decoder must fail with exactly
// this text.
struct PublicPicture {
  const char* file;
  const char* refusal;  // none: it decodes
};

void PrintTo(const PublicPicture& picture, std::ostream* out) { *out << picture.file; }

class PublicPictures : public testing::TestWithParam<PublicPicture> {};

TEST_P(PublicPictures, DecodeLikeDjpegOrAreRefused) {
  const PublicPicture& picture = GetParam();
  const std::filesystem::path path = kPictures / picture.file;
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is absent";
  const SurfaceDecode ours = decodeWithSurface(readBytes(path.string()));
  if (picture.refusal != nullptr) {
    EXPECT_FALSE(ours.decoded);
    EXPECT_EQ(ours.message, picture.refusal);
    return;
  }
  ASSERT_TRUE(ours.decoded) << ours.message;
  // Comes after the check on our own decode, so that part is tested even without the tools.
  if (!haveOracleTools()) GTEST_SKIP() << "djpeg is not installed";
  Picture reference;
  ASSERT_TRUE(decodeWithDjpeg(path.string(), reference));
  // Sizes must match before psnr, which reads our samples at the reference's coordinates.
  ASSERT_EQ(ours.picture.width, reference.width);
  ASSERT_EQ(ours.picture.height, reference.height);
  const double agreement = psnr(ours.picture, reference);
  // 38 dB allows a mean squared error of about 10.3, since 65025 / 10^3.8 = 10.3.
  EXPECT_GE(agreement, 38.0);
  std::printf("[agreement] %-40s psnr %6.2f dB\n", picture.file, agreement);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PublicPictures,
    testing::Values(
        PublicPicture{"testorig.jpg", nullptr}, PublicPicture{"testimgint.jpg", nullptr},
        PublicPicture{"tower.jpg", nullptr}, PublicPicture{"tower_grayscale.jpg", nullptr},
        PublicPicture{"tower_progressive.jpg", nullptr}, PublicPicture{"large_image.jpg", nullptr},
        PublicPicture{"testimgari.jpg", "Cannot read image - Arithmetic Coding covered by patents"},
        PublicPicture{"monkey12.jpg", "Only 8-bit data supported"}),
    [](const testing::TestParamInfo<PublicPicture>& info) {
      std::string name = info.param.file;
      // GoogleTest names may hold letters, digits and underscores, so the dot has to go: tower.jpg
      // becomes tower_jpg.
      std::replace(name.begin(), name.end(), '.', '_');
      return name;
    });

// Looks for an orderly end, not for right pixels: a seed may decode or be refused, but a refusal
// must carry a known message.
TEST(FuzzSeeds, EachEndsWithSuccessOrADecoderMessage) {
  const std::filesystem::path seeds = kPictures / "fuzz-seeds";
  if (!std::filesystem::is_directory(seeds)) GTEST_SKIP() << seeds << " is absent";
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(seeds))
    paths.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the order of the runs, and so of the failures,
  // the same.
  std::sort(paths.begin(), paths.end());
  // An empty directory would otherwise pass without having checked a seed.
  ASSERT_FALSE(paths.empty());
  for (const std::filesystem::path& path : paths) {
    const SurfaceDecode result = decodeWithSurface(readBytes(path.string()));
    if (!result.decoded) {
      EXPECT_TRUE(isKnownDecoderMessage(result.message))
          << path.filename() << ": \"" << result.message << "\"";
    }
  }
}

}  // namespace
