// The about box through the real host: its caption, the three ways to close it, and the
// background the user sees, compared with what the decoder draws from the same resource.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "graphics/graphics_surface.h"
#include "tests/plugin/bitmap_reader.h"
#include "tests/plugin/host_runner.h"
#include "tests/plugin/plugin_events.h"
#include "tests/plugin/test_directory.h"

namespace {

// The dialog and its OK button, in dialog units.
constexpr int32_t kDialogWidthUnits = 265;
constexpr int32_t kDialogHeightUnits = 276;
constexpr RECT kButtonUnits = {213, 264, 213 + 50, 264 + 11};
// Pixels kept clear of the button's edges when comparing.
constexpr int32_t kButtonMargin = 3;

struct AboutRun {
  HostRun run;
  BitmapPixels shown;
  bool captured = false;
};

AboutRun OpenAboutBox(const TestDirectory& directory, const std::string& module,
                      const std::string& closeMethod, const EnvironmentSettings& environment = {}) {
  AboutRun about;
  const std::string bitmap = directory.file("about.bmp");
  about.run = RunHost({"--plugin", BinaryFile(module), "--temp", directory.path(), "--config",
                       "--about-bmp", bitmap, "--about-close", closeMethod},
                      environment);
  about.captured = ReadBitmapFile(bitmap, about.shown);
  return about;
}

std::string AboutLine(const BitmapPixels& shown) {
  return "about " + std::to_string(shown.width) + "x" + std::to_string(shown.height);
}

class AboutBoxCloseTest : public testing::TestWithParam<const char*> {};

TEST_P(AboutBoxCloseTest, OpensWithItsCaptionAndCloses) {
  TestDirectory directory;
  const AboutRun about = OpenAboutBox(directory, "gen_zedo_test.dll", GetParam());
  // Exit code 0: config returned, so the dialog ended; a stuck box ends the host with 4.
  EXPECT_EQ(about.run.exitCode, 0) << about.run.errors;
  ASSERT_TRUE(about.captured);
  EXPECT_EQ(LifecycleLines(about.run.lines),
            (std::vector<std::string>{"init", "ir-load locked", "ir-open", "caption ZEDO Remote",
                                      AboutLine(about.shown), "quit", "ir-close", "ir-unload"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxCloseTest, testing::Values("ok", "escape", "close"));

// The OK button's rectangle in the captured client area, widened by the margin.
RECT ButtonPixels(const BitmapPixels& shown) {
  return {kButtonUnits.left * shown.width / kDialogWidthUnits - kButtonMargin,
          kButtonUnits.top * shown.height / kDialogHeightUnits - kButtonMargin,
          kButtonUnits.right * shown.width / kDialogWidthUnits + kButtonMargin,
          kButtonUnits.bottom * shown.height / kDialogHeightUnits + kButtonMargin};
}

// Pixels of the area that both cover, outside the button, that differ.
size_t CountDifferences(const BitmapPixels& shown, const GraphicsSurface& surface) {
  const RECT button = ButtonPixels(shown);
  const int32_t width = std::min(shown.width, surface.width);
  const int32_t height = std::min(shown.height, surface.height);
  size_t differences = 0;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (x >= button.left && x < button.right && y >= button.top && y < button.bottom) continue;
      const uint8_t* drawn = surface.bits + static_cast<size_t>(y) * surface.stride + x * 4;
      const uint8_t* seen = shown.bgr.data() + (static_cast<size_t>(y) * shown.width + x) * 3;
      differences += (drawn[0] != seen[0] || drawn[1] != seen[1] || drawn[2] != seen[2]) ? 1 : 0;
    }
  }
  return differences;
}

TEST(AboutBoxTest, BackgroundIsThePictureTheDecoderDrawsFromTheModule) {
  TestDirectory directory;
  const AboutRun about = OpenAboutBox(directory, "gen_zedo_test.dll", "ok");
  EXPECT_EQ(about.run.exitCode, 0) << about.run.errors;
  ASSERT_TRUE(about.captured);
  HMODULE module =
      LoadLibraryExA(BinaryFile("gen_zedo_test.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  GraphicsSurface surface;
  ASSERT_TRUE(surface.loadPicture(module, "IMAGE1"));
  FreeLibrary(module);
  ASSERT_EQ(surface.errorText, nullptr) << surface.errorText;
  ASSERT_EQ(surface.width, 400);
  ASSERT_EQ(surface.height, 449);
  // The client area and the picture have nearly the same size; most of it is compared.
  ASSERT_GE(
      std::min(about.shown.width, surface.width) * std::min(about.shown.height, surface.height),
      400 * 449 * 9 / 10);
  EXPECT_EQ(CountDifferences(about.shown, surface), 0u);
}

TEST(AboutBoxTest, PictureThatCannotBeDecodedStillOpensTheBox) {
  TestDirectory directory;
  const AboutRun about = OpenAboutBox(directory, "gen_zedo_test_bad_picture.dll", "ok");
  EXPECT_EQ(about.run.exitCode, 0) << about.run.errors;
  ASSERT_TRUE(about.captured);
  EXPECT_EQ(LifecycleLines(about.run.lines),
            (std::vector<std::string>{"init", "ir-load locked", "ir-open", "caption ZEDO Remote",
                                      AboutLine(about.shown), "quit", "ir-close", "ir-unload"}));
  // The surface keeps its first 8 x 8 black pixels.
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      const uint8_t* seen =
          about.shown.bgr.data() + (static_cast<size_t>(y) * about.shown.width + x) * 3;
      EXPECT_EQ(seen[0] | seen[1] | seen[2], 0) << "pixel " << x << "," << y;
    }
  }
}

TEST(AboutBoxTest, OpensAfterAFailedInitToo) {
  TestDirectory directory;
  const AboutRun about = OpenAboutBox(directory, "gen_zedo_test_no_resource.dll", "ok");
  EXPECT_EQ(about.run.exitCode, 0) << about.run.errors;
  ASSERT_TRUE(about.captured);
  EXPECT_EQ(about.run.lines,
            (std::vector<std::string>{"init", ErrorBoxLine("Can't Find Resource"),
                                      "caption ZEDO Remote", AboutLine(about.shown), "quit"}));
}

TEST(AboutBoxTest, RemoteKeysKeepWorkingWhileTheBoxIsOpen) {
  TestDirectory directory;
  const AboutRun about =
      OpenAboutBox(directory, "gen_zedo_test.dll", "ok", {{"ZEDO_FAKE_KEYS", "2037,2038"}});
  EXPECT_EQ(about.run.exitCode, 0) << about.run.errors;
  const std::vector<std::string>& lines = about.run.lines;
  const auto caption = std::find(lines.begin(), lines.end(), "caption ZEDO Remote");
  ASSERT_NE(caption, lines.end());
  const std::vector<std::string> beforeCapture(lines.begin(), caption);
  EXPECT_NE(std::find(beforeCapture.begin(), beforeCapture.end(), CommandLine(40045, 0)),
            beforeCapture.end());
  EXPECT_NE(std::find(beforeCapture.begin(), beforeCapture.end(), CommandLine(40047, 0)),
            beforeCapture.end());
}

}  // namespace
