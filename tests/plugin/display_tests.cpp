// The on-screen display through the real host: the stand-in IR library plays volume presses
// (which show the volume) and reports the display's settings; the host writes an osd line for
// each update of the display's window and osd hidden when it hides.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <sstream>

#include "irremote/remote_key_codes.h"
#include "tests/plugin/bitmap_reader.h"
#include "tests/plugin/host_runner.h"
#include "tests/plugin/plugin_events.h"
#include "tests/plugin/test_directory.h"

namespace {

constexpr uint32_t kVolumeUp = 2000;
constexpr uint32_t kVolumeDown = 2001;
constexpr const char* kVolumeUpCommand = "command 40058 0 volume-up";
constexpr const char* kVolumeDownCommand = "command 40059 0 volume-down";
constexpr DWORD kDisplayStyles =
    WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_LAYERED;
// Long enough that a loaded machine never hides the display while a test watches it.
constexpr const char* kLongDisplay = "1,0,20000";

struct Rect {
  long left = 0, top = 0, right = 0, bottom = 0;
  long width() const { return right - left; }
  long height() const { return bottom - top; }
};

struct DisplayLine {
  std::string text;
  std::string window;
  Rect rect;
  Rect monitor;
  unsigned long styles = 0;
  std::string foregroundBefore, foregroundAfter, focus;
};

Rect ReadRect(std::istringstream& fields) {
  Rect rect;
  fields >> rect.left >> rect.top >> rect.right >> rect.bottom;
  return rect;
}

// An `osd "TEXT" ...` line; its fields by name.
DisplayLine ParseDisplayLine(const std::string& line) {
  DisplayLine parsed;
  const size_t open = line.find('"');
  const size_t close = line.rfind('"');
  parsed.text = line.substr(open + 1, close - open - 1);
  std::istringstream fields(line.substr(close + 1));
  std::string name;
  while (fields >> name) {
    if (name == "window") fields >> parsed.window;
    if (name == "rect") parsed.rect = ReadRect(fields);
    if (name == "monitor") parsed.monitor = ReadRect(fields);
    if (name == "exstyle") fields >> std::hex >> parsed.styles >> std::dec;
    if (name == "foreground-before") fields >> parsed.foregroundBefore;
    if (name == "foreground-after") fields >> parsed.foregroundAfter;
    if (name == "focus") fields >> parsed.focus;
  }
  return parsed;
}

std::vector<DisplayLine> DisplayLines(const HostRun& run) {
  std::vector<DisplayLine> lines;
  for (const std::string& line : LinesStartingWith(run.lines, "osd \"")) {
    lines.push_back(ParseDisplayLine(line));
  }
  return lines;
}

// The lines before "quit": what the display did while the plugin ran.
std::vector<std::string> LinesBeforeQuit(const HostRun& run) {
  std::vector<std::string> lines;
  for (const std::string& line : run.lines) {
    if (line == "quit") break;
    lines.push_back(line);
  }
  return lines;
}

struct DisplayRun {
  std::vector<ScriptedKey> keys;
  std::string settings;  // ZEDO_FAKE_DISPLAY; empty: not set
  std::string module = "gen_zedo_test.dll";
  uint32_t runMs = 2500;
  std::vector<std::string> extraArguments;
  EnvironmentSettings environment;
};

DisplayRun PressesWith(std::vector<ScriptedKey> keys, std::string settings,
                       std::string module = "gen_zedo_test.dll") {
  DisplayRun setup;
  setup.keys = std::move(keys);
  setup.settings = std::move(settings);
  setup.module = std::move(module);
  return setup;
}

HostRun RunDisplay(const TestDirectory& directory, const DisplayRun& setup) {
  std::vector<std::string> arguments = {
      "--plugin", BinaryFile(setup.module),    "--temp",      directory.path(),
      "--run-ms", std::to_string(setup.runMs), "--foreground"};
  arguments.insert(arguments.end(), setup.extraArguments.begin(), setup.extraArguments.end());
  EnvironmentSettings environment = setup.environment;
  environment.push_back({"ZEDO_FAKE_KEYS", KeyScript(setup.keys)});
  if (!setup.settings.empty()) environment.push_back({"ZEDO_FAKE_DISPLAY", setup.settings});
  return RunHost(arguments, environment);
}

TEST(DisplayTest, AVolumePressShowsTheVolumeWithoutActivatingOrTakingTheFocus) {
  TestDirectory directory;
  const HostRun run =
      RunDisplay(directory, PressesWith({{kVolumeUp, 100}, {kVolumeDown, 100}}, kLongDisplay));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<DisplayLine> lines = DisplayLines(run);
  ASSERT_EQ(lines.size(), 2u);
  for (const DisplayLine& line : lines) {
    EXPECT_EQ(line.text.rfind("Volume ", 0), 0u) << line.text;
    EXPECT_EQ(line.styles & kDisplayStyles, kDisplayStyles) << std::hex << line.styles;
    EXPECT_EQ(line.styles & WS_EX_APPWINDOW, 0u) << "a taskbar button";
    // The suite's programs share one desktop, where another test's window may be in front:
    // what counts is that the display never is, nor holds the focus.
    EXPECT_NE(line.foregroundAfter, "osd");
    EXPECT_NE(line.focus, "osd");
  }
  EXPECT_EQ(LinesStartingWith(run.lines, "osd activated").size(), 0u);
  EXPECT_EQ(lines[0].window, lines[1].window) << "one window for every message";
}

TEST(DisplayTest, ShowsNothingWhileTheSettingsTurnItOffAndTheKeysStillAct) {
  TestDirectory directory;
  const HostRun run =
      RunDisplay(directory, PressesWith({{kVolumeUp, 100}, {kVolumeDown, 100}}, "0"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(LinesStartingWith(run.lines, "osd").size(), 0u);
  EXPECT_EQ(LinesStartingWith(run.lines, kVolumeUpCommand).size(), 1u);
  EXPECT_EQ(LinesStartingWith(run.lines, kVolumeDownCommand).size(), 1u);
}

enum class Expected { kBottom, kTop, kCentre };

struct PlacementCase {
  const char* name;
  const char* module;
  const char* settings;  // ZEDO_FAKE_DISPLAY
  const char* filled;    // ZEDO_FAKE_DISPLAY_SIZE, or null
  Expected place;
};

class DisplayPlacementTest : public testing::TestWithParam<PlacementCase> {};

// On the host window's monitor, centred across it, its text about a twentieth of its height.
void ExpectOnTheMonitor(const DisplayLine& line) {
  const Rect& monitor = line.monitor;
  const Rect& rect = line.rect;
  EXPECT_GE(rect.left, monitor.left);
  EXPECT_GE(rect.top, monitor.top);
  EXPECT_LE(rect.right, monitor.right);
  EXPECT_LE(rect.bottom, monitor.bottom);
  EXPECT_LE(std::labs(rect.left - monitor.left - (monitor.right - rect.right)), 1);
  EXPECT_GE(rect.height(), monitor.height() / 20);
  EXPECT_LE(rect.height(), monitor.height() / 4);
}

void ExpectPlace(const DisplayLine& line, Expected place) {
  const Rect& monitor = line.monitor;
  const long middle = (line.rect.top + line.rect.bottom) / 2;
  switch (place) {
    case Expected::kBottom:
      EXPECT_GT(line.rect.top, monitor.top + monitor.height() * 3 / 4);
      break;
    case Expected::kTop:
      EXPECT_LT(line.rect.bottom, monitor.top + monitor.height() / 4);
      break;
    case Expected::kCentre:
      EXPECT_LE(std::labs(middle - (monitor.top + monitor.bottom) / 2), 1);
      break;
  }
}

TEST_P(DisplayPlacementTest, GoesWhereTheSettingsSayOnThePlayersMonitor) {
  const PlacementCase& placement = GetParam();
  TestDirectory directory;
  DisplayRun setup = PressesWith({{kVolumeUp, 100}}, placement.settings, placement.module);
  if (placement.filled != nullptr) {
    setup.environment.push_back({"ZEDO_FAKE_DISPLAY_SIZE", placement.filled});
  }
  const HostRun run = RunDisplay(directory, setup);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<DisplayLine> lines = DisplayLines(run);
  ASSERT_EQ(lines.size(), 1u);
  ExpectOnTheMonitor(lines[0]);
  ExpectPlace(lines[0], placement.place);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DisplayPlacementTest,
    testing::Values(
        PlacementCase{"Bottom", "gen_zedo_test.dll", "1,0,20000", nullptr, Expected::kBottom},
        PlacementCase{"Top", "gen_zedo_test.dll", "1,1,20000", nullptr, Expected::kTop},
        PlacementCase{"Centre", "gen_zedo_test.dll", "1,2,20000", nullptr, Expected::kCentre},
        PlacementCase{"UnknownPositionIsBottom", "gen_zedo_test.dll", "1,7,20000", nullptr,
                      Expected::kBottom},
        // The library filled only the first field: the position keeps its default.
        PlacementCase{"PositionNotFilled", "gen_zedo_test.dll", "1,1,20000", "4",
                      Expected::kBottom},
        // Nothing filled: shown, with the defaults.
        PlacementCase{"NothingFilled", "gen_zedo_test.dll", "0,1,20000", "0", Expected::kBottom},
        PlacementCase{"LibraryWithoutSettings", "gen_zedo_test_no_display.dll", "0,1", nullptr,
                      Expected::kBottom}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

// A held volume button, a press each 25 ms for 3 s: an update of the one window per command,
// never hidden in between.
TEST(DisplayTest, AHeldVolumeButtonUpdatesTheShownDisplayInPlaceAtEveryCommand) {
  constexpr int kRepeats = 120;
  TestDirectory directory;
  DisplayRun setup =
      PressesWith(std::vector<ScriptedKey>(kRepeats, ScriptedKey{kVolumeUp, 25}), kLongDisplay);
  setup.runMs = kRepeats * 100 + 2000;
  const HostRun run = RunDisplay(directory, setup);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> running = LinesBeforeQuit(run);
  ASSERT_EQ(LinesStartingWith(running, kVolumeUpCommand).size(), size_t{kRepeats});
  EXPECT_EQ(LinesStartingWith(running, "osd hidden").size(), 0u);
  const std::vector<DisplayLine> lines = DisplayLines(run);
  ASSERT_EQ(lines.size(), size_t{kRepeats});
  for (const DisplayLine& line : lines) {
    EXPECT_EQ(line.window, lines[0].window);
    EXPECT_NE(line.foregroundAfter, "osd");
  }
  EXPECT_EQ(LinesStartingWith(run.lines, "osd activated").size(), 0u);
}

// A held button whose presses last longer than the display's time: each press shows the
// display for its time again, so that it stays shown without a gap until the time after the
// last press has passed.
TEST(DisplayTest, PressesSpreadOverMoreThanTheDisplaysTimeKeepItShownUntilTheLastOnesTime) {
  constexpr int kPresses = 20;
  constexpr uint32_t kPauseMs = 150;  // 3 s of presses against a display of 1 s
  TestDirectory directory;
  DisplayRun setup =
      PressesWith(std::vector<ScriptedKey>(kPresses, ScriptedKey{kVolumeUp, kPauseMs}), "1,0,1000");
  setup.runMs = kPresses * kPauseMs + 3000;
  const HostRun run = RunDisplay(directory, setup);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> running = LinesBeforeQuit(run);
  ASSERT_EQ(LinesStartingWith(running, kVolumeUpCommand).size(), size_t{kPresses});
  // The lines up to the last press's update, then those after it.
  size_t lastUpdate = 0;
  for (size_t index = 0; index < running.size(); ++index) {
    if (running[index].rfind("osd \"", 0) == 0) lastUpdate = index;
  }
  const std::vector<std::string> whilePressed(running.begin(), running.begin() + lastUpdate);
  const std::vector<std::string> afterwards(running.begin() + lastUpdate, running.end());
  EXPECT_EQ(LinesStartingWith(whilePressed, "osd hidden").size(), 0u)
      << "hidden between presses closer together than its time";
  EXPECT_EQ(LinesStartingWith(afterwards, "osd hidden").size(), 1u) << "hidden after its time";
}

struct HideCase {
  const char* name;
  const char* settings;
  bool hidesWhileRunning;
};

class DisplayHideTest : public testing::TestWithParam<HideCase> {};

TEST_P(DisplayHideTest, HidesAfterTheSetTimeAndNotBefore) {
  TestDirectory directory;
  DisplayRun setup = PressesWith({{kVolumeUp, 100}}, GetParam().settings);
  setup.runMs = 4000;
  const HostRun run = RunDisplay(directory, setup);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> running = LinesBeforeQuit(run);
  ASSERT_EQ(LinesStartingWith(running, "osd \"").size(), 1u);
  EXPECT_EQ(LinesStartingWith(running, "osd hidden").size(),
            GetParam().hidesWhileRunning ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Times, DisplayHideTest,
                         testing::Values(HideCase{"ShortTime", "1,0,300", true},
                                         HideCase{"DefaultTime", "", true},
                                         HideCase{"LongTime", "1,0,20000", false}),
                         [](const testing::TestParamInfo<HideCase>& info) {
                           return info.param.name;
                         });

// Quit destroys the window and unregisters the class, so that the module unloads cleanly and
// a later init shows the display again; nothing of the display is left from cycle to cycle.
TEST(DisplayTest, QuitLeavesNoWindowNorClassAndTheNextCycleShowsItAgain) {
  constexpr int kCycles = 3;
  TestDirectory directory;
  DisplayRun setup = PressesWith({{kVolumeUp, 100}}, kLongDisplay);
  setup.runMs = 1500;
  setup.extraArguments = {"--cycles", std::to_string(kCycles), "--title-check"};
  const HostRun run = RunDisplay(directory, setup);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(DisplayLines(run).size(), size_t{kCycles});
  EXPECT_EQ(LinesStartingWith(run.lines, "osd after-quit window gone class gone").size(),
            size_t{kCycles});
  EXPECT_EQ(LinesStartingWith(run.lines, "osd after-quit").size(), size_t{kCycles});
  EXPECT_EQ(LinesStartingWith(run.lines, "plugin-module unloaded").size(), 1u);
  const std::vector<std::string> resources = LinesStartingWith(run.lines, "resources ");
  ASSERT_EQ(resources.size(), size_t{kCycles});
  const auto second = ParseResourceLine(resources[1]);
  const auto third = ParseResourceLine(resources[2]);
  EXPECT_EQ(third.at("gdi"), second.at("gdi")) << "GDI objects left by the display";
  EXPECT_EQ(third.at("windows"), second.at("windows"));
}

// A press sends the player's close command, and the player quits the plugin inside it, as a
// player that exits does: the press's display is not shown after quit, nothing more reaches
// the player, and no window nor class of the display is left for the module's unload.
TEST(DisplayTest, APlayerThatQuitsInsideAPressesCommandGetsNoDisplayNorCommandAfterQuit) {
  constexpr uint32_t kCloseCommandPress = REMOTE_KEY_COMMAND | (40001u << 16);
  // Before the close: a display shown, and digits being typed, which would play an entry at
  // the end of their time.
  const std::vector<ScriptedKey> keys = {{kVolumeUp, 100},
                                         {REMOTE_KEY_DIGIT | (3u << 16), 100},
                                         {kCloseCommandPress, 100},
                                         {kVolumeUp, 100}};
  TestDirectory directory;
  DisplayRun setup = PressesWith(keys, kLongDisplay);
  setup.runMs = 20000;  // the close ends the run long before
  const HostRun run = RunDisplay(directory, setup);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto quit = std::find(run.lines.begin(), run.lines.end(), "quit");
  ASSERT_NE(quit, run.lines.end());
  ASSERT_NE(quit, run.lines.begin());
  EXPECT_EQ(*(quit - 1), "command 40001 0 close");
  ASSERT_EQ(LinesStartingWith(run.lines, "quit").size(), 1u);
  const std::vector<std::string> afterQuit(quit + 1, run.lines.end());
  EXPECT_EQ(LinesStartingWith(afterQuit, "osd \"").size(), 0u) << "a display made after quit";
  EXPECT_EQ(LinesStartingWith(afterQuit, "command ").size(), 0u);
  EXPECT_EQ(LinesStartingWith(afterQuit, "status-query").size(), 0u);
  EXPECT_EQ(LinesStartingWith(afterQuit, "windows-after-quit 0").size(), 1u);
  EXPECT_EQ(LinesStartingWith(afterQuit, "osd after-quit window gone class gone").size(), 1u);
  EXPECT_EQ(LinesStartingWith(run.lines, "key ").size(), 3u) << "a press taken after quit";
}

// The capture shows a dark panel with light text, its corners rounded off.
TEST(DisplayTest, TheCaptureShowsADarkRoundedPanelWithLightText) {
  TestDirectory directory;
  const std::string capture = directory.path() + "\\osd.bmp";
  DisplayRun setup = PressesWith({{kVolumeUp, 100}}, kLongDisplay);
  setup.extraArguments = {"--osd-bmp", capture};
  const HostRun run = RunDisplay(directory, setup);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(LinesStartingWith(run.lines, "osd-bmp").size(), 0u) << "a blank capture";
  const std::vector<DisplayLine> lines = DisplayLines(run);
  ASSERT_EQ(lines.size(), 1u);
  BitmapPixels bitmap;
  ASSERT_TRUE(ReadBitmapFile(capture, bitmap));
  EXPECT_EQ(bitmap.width, lines[0].rect.width());
  EXPECT_EQ(bitmap.height, lines[0].rect.height());
  size_t light = 0;
  size_t dark = 0;
  for (size_t index = 0; index + 2 < bitmap.bgr.size(); index += 3) {
    const int green = bitmap.bgr[index + 1];
    light += green > 200;
    dark += green < 60;
  }
  const size_t pixels = bitmap.bgr.size() / 3;
  EXPECT_GT(dark, pixels / 2) << "the panel";
  EXPECT_GT(light, pixels / 200) << "the text";
  EXPECT_LT(light, pixels / 4);
  // The top left pixel lies outside the rounded corner: what is beneath, not the panel.
  const uint8_t* corner = &bitmap.bgr[0];
  const size_t middle = (static_cast<size_t>(bitmap.height / 2) * bitmap.width) * 3;
  EXPECT_NE(std::vector<uint8_t>(corner, corner + 3),
            std::vector<uint8_t>(&bitmap.bgr[middle], &bitmap.bgr[middle] + 3));
}

}  // namespace
