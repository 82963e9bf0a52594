// The about box through the real host: its caption, the three ways to close it, the
// background the user sees, compared with what the decoder draws from the same resource, and
// the status panel that a library with IR_GetStatus adds below the picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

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
// The help card's size in pixels.
constexpr int32_t kCardWidth = 400;
constexpr int32_t kCardHeight = 449;

struct AboutRun {
  HostRun run;
  BitmapPixels shown;
  bool captured = false;
};

// The host with --config and a capture of the box, then options.
AboutRun OpenAboutBox(const TestDirectory& directory, const std::string& module,
                      const std::vector<std::string>& options,
                      const EnvironmentSettings& environment = {}) {
  AboutRun about;
  const std::string bitmap = directory.file("about.bmp");
  std::vector<std::string> arguments = {"--plugin", BinaryFile(module), "--temp", directory.path(),
                                        "--config", "--about-bmp",      bitmap};
  arguments.insert(arguments.end(), options.begin(), options.end());
  about.run = RunHost(arguments, environment);
  about.captured = ReadBitmapFile(bitmap, about.shown);
  return about;
}

std::string AboutLine(const BitmapPixels& shown) {
  return "about " + std::to_string(shown.width) + "x" + std::to_string(shown.height);
}

class AboutBoxCloseTest : public testing::TestWithParam<const char*> {};

TEST_P(AboutBoxCloseTest, OpensWithItsCaptionAndCloses) {
  TestDirectory directory;
  const AboutRun about =
      OpenAboutBox(directory, "gen_zedo_test.dll", {"--about-close", GetParam()});
  // Exit code 0: config returned, so the dialog ended; a stuck box ends the host with 4.
  EXPECT_EQ(about.run.exitCode, 0) << about.run.errors;
  ASSERT_TRUE(about.captured);
  EXPECT_EQ(LifecycleLines(about.run.lines),
            (std::vector<std::string>{"init", "ir-load locked", "ir-open", "caption ZEDO Remote",
                                      AboutLine(about.shown), "quit", "ir-close", "ir-unload"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxCloseTest, testing::Values("ok", "escape", "close"));

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The client area of dialog 1007 made in this process from the module's template: the size
// of the box without a status panel.
SIZE TemplateClientSize() {
  HMODULE module =
      LoadLibraryExA(BinaryFile("gen_zedo_test.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return {0, 0};
  HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(1007), nullptr, PlainDialogProc, 0);
  RECT client = {};
  if (dialog != nullptr) {
    GetClientRect(dialog, &client);
    DestroyWindow(dialog);
  }
  FreeLibrary(module);
  return {client.right, client.bottom};
}

// The OK button's rectangle, widened by the margin, in a box whose template part has the
// given size in pixels.
RECT ButtonPixels(SIZE templateSize) {
  return {kButtonUnits.left * templateSize.cx / kDialogWidthUnits - kButtonMargin,
          kButtonUnits.top * templateSize.cy / kDialogHeightUnits - kButtonMargin,
          kButtonUnits.right * templateSize.cx / kDialogWidthUnits + kButtonMargin,
          kButtonUnits.bottom * templateSize.cy / kDialogHeightUnits + kButtonMargin};
}

bool Inside(const RECT& area, int32_t x, int32_t y) {
  return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

const uint8_t* ShownPixel(const BitmapPixels& shown, int32_t x, int32_t y) {
  return shown.bgr.data() + (static_cast<size_t>(y) * shown.width + x) * 3;
}

// Pixels of the area that both cover, outside the button, that differ.
size_t CountDifferences(const BitmapPixels& shown, const GraphicsSurface& surface,
                        const RECT& button) {
  const int32_t width = std::min(shown.width, surface.width);
  const int32_t height = std::min(shown.height, surface.height);
  size_t differences = 0;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (Inside(button, x, y)) continue;
      const uint8_t* drawn = surface.bits + static_cast<size_t>(y) * surface.stride + x * 4;
      const uint8_t* seen = ShownPixel(shown, x, y);
      differences += (drawn[0] != seen[0] || drawn[1] != seen[1] || drawn[2] != seen[2]) ? 1 : 0;
    }
  }
  return differences;
}

// Pixels of the top left width x height area that differ between two captures.
size_t CountDifferences(const BitmapPixels& first, const BitmapPixels& second, int32_t width,
                        int32_t height) {
  size_t differences = 0;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      differences +=
          std::equal(ShownPixel(first, x, y), ShownPixel(first, x, y) + 3, ShownPixel(second, x, y))
              ? 0
              : 1;
    }
  }
  return differences;
}

// The smallest rectangle holding every pixel of the top left width x height area that differs
// between two captures, as text for a failure's message.
std::string DifferenceArea(const BitmapPixels& first, const BitmapPixels& second, int32_t width,
                           int32_t height) {
  RECT area = {width, height, -1, -1};
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (std::equal(ShownPixel(first, x, y), ShownPixel(first, x, y) + 3,
                     ShownPixel(second, x, y))) {
        continue;
      }
      area = {std::min<LONG>(area.left, x), std::min<LONG>(area.top, y),
              std::max<LONG>(area.right, x), std::max<LONG>(area.bottom, y)};
    }
  }
  return "differences from (" + std::to_string(area.left) + ", " + std::to_string(area.top) +
         ") to (" + std::to_string(area.right) + ", " + std::to_string(area.bottom) + ")";
}

// Pixels of the given rows that are not the button face colour.
size_t CountOtherThanButtonFace(const BitmapPixels& shown, int32_t firstRow, int32_t rows) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const uint8_t expected[3] = {GetBValue(face), GetGValue(face), GetRValue(face)};
  size_t others = 0;
  for (int32_t y = firstRow; y < firstRow + rows; ++y) {
    for (int32_t x = 0; x < shown.width; ++x) {
      others += std::equal(expected, expected + 3, ShownPixel(shown, x, y)) ? 0 : 1;
    }
  }
  return others;
}

// The help card as the decoder draws it from the test module.
void DecodeCard(GraphicsSurface& surface) {
  HMODULE module =
      LoadLibraryExA(BinaryFile("gen_zedo_test.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  ASSERT_TRUE(surface.loadPicture(module, "IMAGE1"));
  FreeLibrary(module);
  ASSERT_EQ(surface.errorText, nullptr) << surface.errorText;
  ASSERT_EQ(surface.width, kCardWidth);
  ASSERT_EQ(surface.height, kCardHeight);
}

TEST(AboutBoxTest, WithoutStatusTheBoxHasTheTemplateSizeAndShowsThePicture) {
  TestDirectory directory;
  const AboutRun about = OpenAboutBox(directory, "gen_zedo_test_no_status.dll", {});
  EXPECT_EQ(about.run.exitCode, 0) << about.run.errors;
  ASSERT_TRUE(about.captured);
  const SIZE templateSize = TemplateClientSize();
  EXPECT_EQ(about.shown.width, templateSize.cx);
  EXPECT_EQ(about.shown.height, templateSize.cy);
  GraphicsSurface surface;
  ASSERT_NO_FATAL_FAILURE(DecodeCard(surface));
  // The client area and the picture have nearly the same size; most of it is compared.
  ASSERT_GE(
      std::min(about.shown.width, surface.width) * std::min(about.shown.height, surface.height),
      kCardWidth * kCardHeight * 9 / 10);
  EXPECT_EQ(CountDifferences(about.shown, surface, ButtonPixels(templateSize)), 0u);
}

TEST(AboutBoxTest, StatusPanelGrowsTheBoxBelowTheWholePicture) {
  TestDirectory plainDirectory;
  TestDirectory statusDirectory;
  const AboutRun plain = OpenAboutBox(plainDirectory, "gen_zedo_test_no_status.dll", {});
  const AboutRun status = OpenAboutBox(statusDirectory, "gen_zedo_test.dll", {},
                                       {{"ZEDO_FAKE_STATUS", "Server: connected|"}});
  EXPECT_EQ(plain.run.exitCode, 0) << plain.run.errors;
  EXPECT_EQ(status.run.exitCode, 0) << status.run.errors;
  ASSERT_TRUE(plain.captured);
  ASSERT_TRUE(status.captured);
  ASSERT_GE(status.shown.width, std::max(plain.shown.width, kCardWidth));
  ASSERT_GT(status.shown.height, std::max(plain.shown.height, kCardHeight));
  // Where the box without the panel is, both show the same: the picture and the OK button.
  EXPECT_EQ(CountDifferences(plain.shown, status.shown, plain.shown.width, plain.shown.height), 0u)
      << DifferenceArea(plain.shown, status.shown, plain.shown.width, plain.shown.height)
      << "; OK button at " << ButtonPixels({plain.shown.width, plain.shown.height}).left << ", "
      << ButtonPixels({plain.shown.width, plain.shown.height}).top;
  // The whole picture, and under it the dialog's background down to the status text.
  GraphicsSurface surface;
  ASSERT_NO_FATAL_FAILURE(DecodeCard(surface));
  const SIZE plainSize = {plain.shown.width, plain.shown.height};
  EXPECT_EQ(CountDifferences(status.shown, surface, ButtonPixels(plainSize)), 0u);
  EXPECT_EQ(CountOtherThanButtonFace(status.shown, kCardHeight, 4), 0u);
}

// Bands of rows below the card that hold something other than the button face within the
// left third of the box, where only the status text is: its lines as the user sees them.
int CountTextLinesBelowCard(const BitmapPixels& shown) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const uint8_t expected[3] = {GetBValue(face), GetGValue(face), GetRValue(face)};
  int bands = 0;
  bool inBand = false;
  for (int32_t y = kCardHeight; y < shown.height; ++y) {
    bool marked = false;
    for (int32_t x = 0; x < shown.width / 3 && !marked; ++x) {
      marked = !std::equal(expected, expected + 3, ShownPixel(shown, x, y));
    }
    bands += marked && !inBand ? 1 : 0;
    inBand = marked;
  }
  return bands;
}

// However many status lines there are (a map problem and a settings problem with the rest),
// each is in sight, the last button's line at the end too, and the box grows no more than they
// need.
TEST(AboutBoxTest, EveryStatusLineIsInSight) {
  for (int count : {3, 8, 12, 16}) {
    SCOPED_TRACE(std::to_string(count) + " lines");
    std::string status;
    for (int line = 1; line <= count; ++line) status += "Line " + std::to_string(line) + "|";
    TestDirectory directory;
    const AboutRun about =
        OpenAboutBox(directory, "gen_zedo_test.dll", {}, {{"ZEDO_FAKE_STATUS", status}});
    EXPECT_EQ(about.run.exitCode, 0) << about.run.errors;
    ASSERT_TRUE(about.captured);
    EXPECT_EQ(CountTextLinesBelowCard(about.shown), count);
  }
}

TEST(AboutBoxTest, PictureThatCannotBeDecodedStillOpensTheBox) {
  TestDirectory directory;
  const AboutRun about = OpenAboutBox(directory, "gen_zedo_test_bad_picture.dll", {});
  EXPECT_EQ(about.run.exitCode, 0) << about.run.errors;
  ASSERT_TRUE(about.captured);
  EXPECT_EQ(LifecycleLines(about.run.lines),
            (std::vector<std::string>{"init", "ir-load locked", "ir-open", "caption ZEDO Remote",
                                      AboutLine(about.shown), "quit", "ir-close", "ir-unload"}));
  // The surface keeps its first 8 x 8 black pixels.
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      const uint8_t* seen = ShownPixel(about.shown, x, y);
      EXPECT_EQ(seen[0] | seen[1] | seen[2], 0) << "pixel " << x << "," << y;
    }
  }
}

TEST(AboutBoxTest, OpensAfterAFailedInitToo) {
  TestDirectory directory;
  const AboutRun about = OpenAboutBox(directory, "gen_zedo_test_no_resource.dll", {});
  EXPECT_EQ(about.run.exitCode, 0) << about.run.errors;
  ASSERT_TRUE(about.captured);
  EXPECT_EQ(about.run.lines,
            (std::vector<std::string>{"init", ErrorBoxLine("Can't Find Resource"),
                                      "caption ZEDO Remote", AboutLine(about.shown), "quit"}));
}

TEST(AboutBoxTest, RemoteKeysKeepWorkingWhileTheBoxIsOpen) {
  TestDirectory directory;
  const AboutRun about =
      OpenAboutBox(directory, "gen_zedo_test.dll", {}, {{"ZEDO_FAKE_KEYS", "2037,2038"}});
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

// The player's preferences stay usable while the modal box is open: config called again from
// inside it leaves one box, cycle after cycle, and nothing that a box holds (its picture's
// surface: a memory DC and a bitmap) is left behind. A leak grows by at least one object a
// cycle; the system's own caches (Wine's cached device contexts, say) may grow by a few
// objects once, on a loaded machine at any cycle, so the bound is less than one a cycle.
TEST(AboutBoxTest, SecondConfigWhileTheBoxIsOpenLeavesOneBoxAndNothingLeaks) {
  TestDirectory directory;
  constexpr size_t kCycles = 12;
  constexpr size_t kSettlingCycles = 4;
  constexpr long kMeasuredCycles = kCycles - kSettlingCycles;
  const HostRun run =
      RunHost({"--plugin", BinaryFile("gen_zedo_test.dll"), "--temp", directory.path(), "--config",
               "--config-again", "--cycles", std::to_string(kCycles)});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(LinesStartingWith(run.lines, "about-boxes "),
            std::vector<std::string>(kCycles, "about-boxes 1"));
  EXPECT_EQ(LinesStartingWith(run.lines, "caption ").size(), kCycles);
  const std::vector<std::string> resources = LinesStartingWith(run.lines, "resources ");
  ASSERT_EQ(resources.size(), kCycles);
  const auto settled = ParseResourceLine(resources[kSettlingCycles - 1]);
  const auto last = ParseResourceLine(resources.back());
  for (const char* name : {"threads", "handles", "gdi", "windows"}) {
    const long growth = static_cast<long>(last.at(name)) - static_cast<long>(settled.at(name));
    EXPECT_LT(growth, kMeasuredCycles)
        << name << " grew from " << resources[kSettlingCycles - 1] << " to " << resources.back();
  }
}

// Scripted status texts of the stand-in library ('|' for CR LF) and what the host reads back.
const char* const kStatusBefore = "Server: 127.0.0.1:8765 connected|Buttons: built-in|";
const char* const kStatusAfter = "Server: 127.0.0.1:8765 connected|Last: KEY_PLAY devinput|";
const char* const kLircrcBlock =
    "begin|  prog = gen_zedo|  remote = devinput|  button = KEY_PLAY|  config = play|end|";
const std::vector<std::string> kTextBefore = {"about-text Server: 127.0.0.1:8765 connected",
                                              "about-text Buttons: built-in"};
const std::vector<std::string> kTextAfter = {"about-text Server: 127.0.0.1:8765 connected",
                                             "about-text Last: KEY_PLAY devinput"};
// Every line ended by CR LF: a line without one would come back as "clipboard-tail".
const std::vector<std::string> kClipboardBlock = {"copy-button enabled",
                                                  "clipboard begin",
                                                  "clipboard   prog = gen_zedo",
                                                  "clipboard   remote = devinput",
                                                  "clipboard   button = KEY_PLAY",
                                                  "clipboard   config = play",
                                                  "clipboard end"};
// UTF-8 texts of the library: a map path under a profile folder of Polish and Japanese letters,
// a remote named in Polish.
const char* const kUtf8Status =
    "Server: 127.0.0.1:8765 connected|Buttons: C:\\users\\\u0141ukasz \u65E5\u672C\u8A9E\\lircrc|";
const char* const kUtf8LircrcBlock =
    "begin|  prog = gen_zedo|  remote = \u017C\u00F3\u0142w|  button = KEY_PLAY|  config = "
    "play|end|";
const std::vector<std::string> kUtf8Text = {
    "about-text Server: 127.0.0.1:8765 connected",
    "about-text Buttons: C:\\users\\\u0141ukasz \u65E5\u672C\u8A9E\\lircrc"};
const std::vector<std::string> kUtf8ClipboardBlock = {"copy-button enabled",
                                                      "clipboard begin",
                                                      "clipboard   prog = gen_zedo",
                                                      "clipboard   remote = \u017C\u00F3\u0142w",
                                                      "clipboard   button = KEY_PLAY",
                                                      "clipboard   config = play",
                                                      "clipboard end"};
const std::vector<std::string> kNothingCopied = {"copy-button disabled", "clipboard-empty"};
const std::vector<std::string> kNoPanel = {"copy-button missing", "clipboard-empty"};

const std::vector<std::string> kActiveStart = {"init", "ir-load locked", "ir-open",
                                               "caption ZEDO Remote"};
const std::vector<std::string> kActiveEnd = {"quit", "ir-close", "ir-unload"};

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> joined;
  for (const std::vector<std::string>& part : parts) {
    joined.insert(joined.end(), part.begin(), part.end());
  }
  return joined;
}

// The events without the "about WxH" line.
std::vector<std::string> WithoutAboutSize(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : LifecycleLines(lines)) {
    if (line.rfind("about ", 0) != 0) kept.push_back(line);
  }
  return kept;
}

struct PanelCase {
  const char* name;
  const char* module;
  EnvironmentSettings environment;
  const char* aboutMs;
  std::vector<std::string> events;  // without "about WxH"
};

void PrintTo(const PanelCase& panelCase, std::ostream* out) { *out << panelCase.name; }

class AboutStatusTest : public testing::TestWithParam<PanelCase> {};

// The poll ticks start only once the box is open (the host's loop takes the message that
// runs config before any timer message), so a change after K key calls happens while the
// box is open and shows only if the panel follows the library.
TEST_P(AboutStatusTest, ShowsTheStatusAndCopiesTheBlock) {
  const PanelCase& param = GetParam();
  TestDirectory directory;
  const AboutRun about = OpenAboutBox(
      directory, param.module, {"--about-ms", param.aboutMs, "--about-copy"}, param.environment);
  EXPECT_EQ(about.run.exitCode, 0) << about.run.errors;
  EXPECT_EQ(WithoutAboutSize(about.run.lines), param.events);
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, AboutStatusTest,
    testing::Values(
        PanelCase{"FollowsTheLibraryWhileTheBoxIsOpen",
                  "gen_zedo_test.dll",
                  {{"ZEDO_FAKE_STATUS", kStatusBefore},
                   {"ZEDO_FAKE_STATUS_LATER", kStatusAfter},
                   {"ZEDO_FAKE_LIRCRC", kLircrcBlock},
                   {"ZEDO_FAKE_CHANGE_AFTER", "2"}},
                  "1500",
                  Joined({kActiveStart, kTextAfter, kClipboardBlock, kActiveEnd})},
        PanelCase{"Utf8TextShownAndCopiedWhole",
                  "gen_zedo_test.dll",
                  {{"ZEDO_FAKE_STATUS", kUtf8Status}, {"ZEDO_FAKE_LIRCRC", kUtf8LircrcBlock}},
                  "300",
                  Joined({kActiveStart, kUtf8Text, kUtf8ClipboardBlock, kActiveEnd})},
        PanelCase{"CopyButtonDisabledUntilAButtonArrives",
                  "gen_zedo_test.dll",
                  {{"ZEDO_FAKE_STATUS", kStatusBefore},
                   {"ZEDO_FAKE_STATUS_LATER", kStatusAfter},
                   {"ZEDO_FAKE_LIRCRC", kLircrcBlock},
                   {"ZEDO_FAKE_CHANGE_AFTER", "1000000"}},
                  "600",
                  Joined({kActiveStart, kTextBefore, kNothingCopied, kActiveEnd})},
        // Without the poll timer, only the reading when the box opens can show the status.
        PanelCase{"ShownAfterAFailedInit",
                  "gen_zedo_test.dll",
                  {{"ZEDO_FAKE_OPEN", "0"},
                   {"ZEDO_FAKE_STATUS", kStatusBefore},
                   {"ZEDO_FAKE_LIRCRC", kLircrcBlock}},
                  "300",
                  Joined({{"init", "ir-load locked", "ir-open",
                           ErrorBoxLine("IR Port Either Not Found Or Used By Other Software"),
                           "caption ZEDO Remote"},
                          kTextBefore,
                          kClipboardBlock,
                          {"quit", "ir-unload"}})},
        PanelCase{"NoneFromALibraryWithoutTheExport",
                  "gen_zedo_test_no_status.dll",
                  {{"ZEDO_FAKE_STATUS", kStatusBefore}, {"ZEDO_FAKE_LIRCRC", kLircrcBlock}},
                  "300",
                  Joined({kActiveStart, kNoPanel, kActiveEnd})},
        PanelCase{"NoneFromALibraryLackingAFunction",
                  "gen_zedo_test_no_close.dll",
                  {{"ZEDO_FAKE_STATUS", kStatusBefore}, {"ZEDO_FAKE_LIRCRC", kLircrcBlock}},
                  "300",
                  Joined({{"init", "ir-load locked", ErrorBoxLine("IR_Close Funciton Not Found"),
                           "caption ZEDO Remote"},
                          kNoPanel,
                          {"quit", "ir-unload"}})}),
    [](const testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

struct HeldClipboardCase {
  const char* name;
  const char* heldMs;  // 0: until the press has been handled
  std::vector<std::string> copyEvents;
};

void PrintTo(const HeldClipboardCase& heldCase, std::ostream* out) { *out << heldCase.name; }

class HeldClipboardTest : public testing::TestWithParam<HeldClipboardCase> {};

// Another program holds the clipboard open when "Copy as lircrc" is pressed: for a moment
// (50 ms, well within the plugin's retries of about 0.75 s) the block is copied all the same;
// held all the while, the box says why nothing was copied.
TEST_P(HeldClipboardTest, CopyRetriesAndSaysWhenTheClipboardStaysInUse) {
  const HeldClipboardCase& param = GetParam();
  TestDirectory directory;
  const AboutRun about =
      OpenAboutBox(directory, "gen_zedo_test.dll",
                   {"--about-ms", "300", "--about-copy", "--clipboard-held", param.heldMs},
                   {{"ZEDO_FAKE_STATUS", kStatusBefore}, {"ZEDO_FAKE_LIRCRC", kLircrcBlock}});
  EXPECT_EQ(about.run.exitCode, 0) << about.run.errors;
  EXPECT_EQ(WithoutAboutSize(about.run.lines),
            Joined({kActiveStart, kTextBefore, param.copyEvents, kActiveEnd}));
}

INSTANTIATE_TEST_SUITE_P(
    Holders, HeldClipboardTest,
    testing::Values(HeldClipboardCase{"ForAMoment", "50", kClipboardBlock},
                    HeldClipboardCase{"AllTheWhile",
                                      "0",
                                      {"copy-button enabled",
                                       "copy-note Not copied: another program is using the "
                                       "clipboard.",
                                       "clipboard-empty"}}),
    [](const testing::TestParamInfo<HeldClipboardCase>& info) { return info.param.name; });

bool IsMilliseconds(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && value >= 0;
}

TEST(HostMeasurementTest, InitAndTheLongestMessageAreReportedWithoutConfig) {
  TestDirectory directory;
  constexpr int kOpenMs = 1500;
  const AboutRun about = OpenAboutBox(directory, "gen_zedo_test.dll",
                                      {"--about-ms", std::to_string(kOpenMs), "--cycles", "2"});
  EXPECT_EQ(about.run.exitCode, 0) << about.run.errors;
  ASSERT_EQ(about.run.measurements.size(), 2u);
  const std::string initMs = about.run.measurements.at("init-ms");
  const std::string messageMs = about.run.measurements.at("longest-message-ms");
  EXPECT_TRUE(IsMilliseconds(initMs)) << initMs;
  EXPECT_TRUE(IsMilliseconds(messageMs)) << messageMs;
  // The message that runs config lasts as long as the box is open: it is not counted.
  EXPECT_LT(std::strtod(messageMs.c_str(), nullptr), kOpenMs);
}

}  // namespace
