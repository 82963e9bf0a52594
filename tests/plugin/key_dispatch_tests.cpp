// Remote keys through the real host: the stand-in IR library plays back key codes and the
// host records the commands that reach its window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>

#include "tests/plugin/host_runner.h"
#include "tests/plugin/plugin_events.h"
#include "tests/plugin/test_directory.h"

namespace {

constexpr uint32_t kPollMs = 33;
// A pause that makes the next backward seek a fresh one.
constexpr uint32_t kFreshSeekPauseMs = 150;
constexpr uint32_t kSwitchKey = 2021;

struct Command {
  uint32_t command;
  int32_t argument;
};

struct KeyRow {
  std::vector<Command> volumeMode;
  std::vector<Command> seekMode;
};

const Command kRewind = {40061, 0};
const Command kForward = {40060, 0};

// The key table; codes from 1990 to 2050 that are not listed send nothing.
const std::map<uint32_t, KeyRow>& KeyTable() {
  static const std::map<uint32_t, KeyRow> table = {
      {1996, {{{40192, 0}}, {{40192, 0}}}},
      {2000, {{{40058, 0}}, {kForward, kForward}}},
      {2001, {{{40059, 0}}, {kRewind, kRewind, kRewind}}},
      {2014, {{{40048, 0}}, {{40048, 0}}}},
      {2016, {{{40044, 0}}, {{40044, 0}}}},
      {2017, {{{40048, 0}}, {{40048, 0}}}},
      {2020, {{{40044, 0}}, {{40044, 0}}}},
      {2021, {{}, {}}},
      {2025, {{{40383, 40382}}, {{40383, 40382}}}},
      {2032, {{{40046, 0}}, {{40046, 0}}}},
      {2034, {{kRewind, kRewind, kRewind}, {kRewind, kRewind, kRewind}}},
      {2036, {{kForward, kForward}, {kForward, kForward}}},
      {2037, {{{40045, 0}}, {{40045, 0}}}},
      {2038, {{{40047, 0}}, {{40047, 0}}}},
      // Play-pause plays while the player is stopped, as it is after 2038 in the sweeps.
      {2039, {{{40045, 0}}, {{40045, 0}}}},
      {2040, {{{40383, 40383}}, {{40383, 40383}}}},
      {2044, {{{40337, 0}}, {{40337, 0}}}},
  };
  return table;
}

std::vector<std::string> ExpectedLines(uint32_t code, bool seekMode) {
  std::vector<std::string> lines;
  const auto found = KeyTable().find(code & 0xFFFF);
  if (found == KeyTable().end()) return lines;
  for (const Command& command : seekMode ? found->second.seekMode : found->second.volumeMode) {
    lines.push_back(CommandLine(command.command, command.argument));
  }
  return lines;
}

bool SeeksBackward(uint32_t code, bool seekMode) {
  const uint32_t key = code & 0xFFFF;
  return key == 2034 || (key == 2001 && seekMode);
}

uint32_t RunTimeFor(const std::vector<ScriptedKey>& keys) {
  uint32_t total = 2000;
  for (const ScriptedKey& key : keys) total += key.pauseMs + 2 * kPollMs;
  return total;
}

HostRun RunKeys(const TestDirectory& directory, const std::vector<ScriptedKey>& keys) {
  return RunHost({"--plugin", BinaryFile("gen_zedo_test.dll"), "--temp", directory.path(),
                  "--run-ms", std::to_string(RunTimeFor(keys))},
                 {{"ZEDO_FAKE_KEYS", KeyScript(keys)}});
}

// Every code from 1990 to 2050, with a fresh pause before each backward seek.
void AppendCodeSweep(std::vector<ScriptedKey>& keys, bool seekMode) {
  for (uint32_t code = 1990; code <= 2050; ++code) {
    if (code == kSwitchKey) continue;
    keys.push_back({code, SeeksBackward(code, seekMode) ? kFreshSeekPauseMs : 0});
  }
}

void ExpectTicksAsTable(const std::vector<KeyTick>& ticks, size_t expectedCount) {
  ASSERT_EQ(ticks.size(), expectedCount) << "not every scripted key was read";
  bool seekMode = false;
  for (const KeyTick& tick : ticks) {
    EXPECT_EQ(tick.commands, ExpectedLines(tick.code, seekMode))
        << "key " << tick.code << (seekMode ? " in seek mode" : " in volume mode");
    if ((tick.code & 0xFFFF) == kSwitchKey) seekMode = !seekMode;
  }
}

TEST(KeyDispatchTest, EveryCodeActsAsTheKeyTableSaysInBothModes) {
  TestDirectory directory;
  std::vector<ScriptedKey> keys;
  AppendCodeSweep(keys, false);
  keys.push_back({0xABCD0000u | kSwitchKey, 0});  // high bits do not matter
  AppendCodeSweep(keys, true);
  keys.push_back({kSwitchKey, 0});
  keys.push_back({2000, 0});  // back in volume mode
  const HostRun run = RunKeys(directory, keys);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ExpectTicksAsTable(KeyTicks(run.lines), keys.size());
}

TEST(KeyDispatchTest, HighBitsOfTheKeyCodeAreIgnored) {
  TestDirectory directory;
  const std::vector<ScriptedKey> keys = {
      {0x00010000u | 2037, 0}, {0xFFFF0000u | 2038, 0}, {0x7FFF0000u | 2025, 0},
      {0x00010000u, 0},        {0xFFFFFFFFu, 0},
  };
  const HostRun run = RunKeys(directory, keys);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ExpectTicksAsTable(KeyTicks(run.lines), keys.size());
}

TEST(KeyDispatchTest, SwitchKeyPressedTwiceReturnsToVolumeAndSendsNothing) {
  TestDirectory directory;
  const std::vector<ScriptedKey> keys = {
      {kSwitchKey, 0},           {2000, 0},       {kSwitchKey, 0},
      {kSwitchKey, 0},           {2000, 0},       {kSwitchKey, 0},
      {2001, kFreshSeekPauseMs}, {kSwitchKey, 0}, {2001, 0},
  };
  const HostRun run = RunKeys(directory, keys);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ExpectTicksAsTable(KeyTicks(run.lines), keys.size());
}

// The number of rewind commands for a backward seek gap, or 0 when the gap is so close to
// 100 ms that the plugin's own tick reading may fall on either side.
size_t RewindsForGap(uint32_t gapMs) {
  if (gapMs + 2 < 100) return 1;
  if (gapMs > 100 + 2) return 3;
  return 0;
}

TEST(KeyDispatchTest, HeldRewindSendsThreeThenOneAndThreeAgainAfter100Ms) {
  TestDirectory directory;
  const std::vector<ScriptedKey> keys = {
      {2034, kFreshSeekPauseMs},
      {2034, 0},
      {2034, 0},
      {2034, 0},
      {2036, 0},
      {2036, 0},
      {2036, 0},  // forward has no timing
      {2034, 0},
      {2034, kFreshSeekPauseMs},
      {2034, 0},
      {kSwitchKey, 0},
      {2001, kFreshSeekPauseMs},
      {2001, 0},
      {2034, 0},
      {kSwitchKey, 0},
  };
  const HostRun run = RunKeys(directory, keys);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<KeyTick> ticks = KeyTicks(run.lines);
  ASSERT_EQ(ticks.size(), keys.size());
  bool seekMode = false;
  uint32_t lastBackwardTick = 0;
  size_t held = 0;
  for (const KeyTick& tick : ticks) {
    if (SeeksBackward(tick.code, seekMode)) {
      ASSERT_NE(tick.tick, 0u) << "no tick reported for key " << tick.code;
      const size_t expected = RewindsForGap(tick.tick - lastBackwardTick);
      if (expected != 0) {
        EXPECT_EQ(tick.commands, std::vector<std::string>(expected, CommandLine(40061, 0)))
            << "backward seek " << tick.tick - lastBackwardTick << " ms after the previous one";
      }
      held += expected == 1 ? 1 : 0;
      lastBackwardTick = tick.tick;
    } else {
      EXPECT_EQ(tick.commands, ExpectedLines(tick.code, seekMode)) << "key " << tick.code;
    }
    if (tick.code == kSwitchKey) seekMode = !seekMode;
  }
  EXPECT_GE(held, 3u) << "too few backward seeks on consecutive poll ticks";
}

constexpr uint32_t kPauseKey = 2032;
constexpr uint32_t kPlayKey = 2037;
constexpr uint32_t kStopKey = 2038;
constexpr uint32_t kPlayPauseKey = 2039;

// Play-pause after a stop and the keys that put the player in a state; the host answers the
// state query from the commands it received.
struct PlayPauseCase {
  const char* state;
  std::vector<uint32_t> keysBefore;
  int32_t answer;  // 0 stopped, 1 playing, 3 paused
  uint32_t command;
};

const PlayPauseCase kPlayPauseCases[] = {
    {"stopped", {}, 0, 40045},
    {"stopped, pause doing nothing", {kPauseKey}, 0, 40045},
    {"playing", {kPlayKey}, 1, 40046},
    {"paused", {kPlayKey, kPauseKey}, 3, 40046},
    {"playing after a second pause", {kPlayKey, kPauseKey, kPauseKey}, 1, 40046},
    {"stopped while paused", {kPlayKey, kPauseKey, kStopKey}, 0, 40045},
    {"playing by play-pause", {kPlayPauseKey}, 1, 40046},
    {"paused by play-pause", {kPlayKey, kPlayPauseKey}, 3, 40046},
};

// The player's state (0 stopped, 1 playing, 3 paused) after key.
int32_t StateAfter(uint32_t key, int32_t state) {
  if (key == kPlayKey) return 1;
  if (key == kStopKey) return 0;
  const bool toggles = key == kPauseKey || key == kPlayPauseKey;
  if (toggles && state != 0) return state == 1 ? 3 : 1;
  return key == kPlayPauseKey ? 1 : state;
}

TEST(KeyDispatchTest, PlayPauseAsksThePlayerAndPausesUnlessItIsStopped) {
  TestDirectory directory;
  std::vector<ScriptedKey> keys;
  std::vector<size_t> checkedTicks;  // the last play-pause of each case
  for (const PlayPauseCase& playPause : kPlayPauseCases) {
    keys.push_back({kStopKey, 0});
    for (const uint32_t key : playPause.keysBefore) keys.push_back({key, 0});
    keys.push_back({kPlayPauseKey, 0});
    checkedTicks.push_back(keys.size() - 1);
  }
  const HostRun run = RunKeys(directory, keys);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<KeyTick> ticks = KeyTicks(run.lines);
  ASSERT_EQ(ticks.size(), keys.size()) << "not every scripted key was read";
  for (size_t index = 0; index < std::size(kPlayPauseCases); ++index) {
    const PlayPauseCase& playPause = kPlayPauseCases[index];
    const KeyTick& tick = ticks[checkedTicks[index]];
    EXPECT_EQ(tick.queries,
              std::vector<std::string>{"status-query " + std::to_string(playPause.answer)})
        << playPause.state;
    EXPECT_EQ(tick.commands, std::vector<std::string>{CommandLine(playPause.command, 0)})
        << playPause.state;
  }
  // Pause reads the state back once, after its command, to show it; no other key asks.
  int32_t state = 0;
  for (const KeyTick& tick : ticks) {
    state = StateAfter(tick.code, state);
    if (tick.code == kPauseKey) {
      EXPECT_EQ(tick.queries, std::vector<std::string>{"status-query " + std::to_string(state)});
    } else if (tick.code != kPlayPauseKey) {
      EXPECT_TRUE(tick.queries.empty()) << "key " << tick.code;
    }
  }
}

// A report that the stand-in library made wait at a time of its own, and what followed it.
struct ArrivedReport {
  uint32_t code = 0;
  bool read = false;        // IR_GetKeyCode returned it
  size_t ticksBetween = 0;  // poll ticks taken from the queue between the report and its read
  std::vector<std::string> commands;  // the host commands after the read, up to the next event
};

std::vector<ArrivedReport> ArrivedReports(const std::vector<std::string>& lines) {
  std::vector<ArrivedReport> reports;
  bool collecting = false;  // the commands after a read belong to it
  for (const std::string& line : lines) {
    unsigned long code = 0;
    const bool command = line.rfind("command ", 0) == 0;
    if (command && collecting) reports.back().commands.push_back(line);
    if (command) continue;
    collecting = false;
    if (std::sscanf(line.c_str(), "report %lu", &code) == 1) {
      ArrivedReport report;
      report.code = static_cast<uint32_t>(code);
      reports.push_back(report);
    } else if (reports.empty() || reports.back().read) {
      continue;
    } else if (line == "poll-tick") {
      ++reports.back().ticksBetween;
    } else if (std::sscanf(line.c_str(), "key %lu", &code) == 1 && code == reports.back().code) {
      reports.back().read = true;
      collecting = true;
    }
  }
  return reports;
}

// Play and stop in turn, at pauses that fall at different places between two poll ticks.
const char* const kReportScript = "2037@300,2038@170,2037@170,2038@190,2037@150,2038@175";
const std::vector<std::vector<std::string>> kReportCommands = {
    {CommandLine(40045, 0)}, {CommandLine(40047, 0)}, {CommandLine(40045, 0)},
    {CommandLine(40047, 0)}, {CommandLine(40045, 0)}, {CommandLine(40047, 0)}};

HostRun RunReports(const TestDirectory& directory, const std::string& module) {
  // The last report comes 1.2 s after init: the run ends well after it.
  return RunHost({"--plugin", BinaryFile(module), "--temp", directory.path(), "--run-ms", "3000",
                  "--tick-events"},
                 {{"ZEDO_FAKE_REPORTS", kReportScript}});
}

// The library posts its message when a report waits; the report is read, and its command
// sent, before the queue yields another poll tick (a posted message comes before a timer's).
TEST(ReportMessageTest, AWaitingReportIsReadBeforeTheNextPollTick) {
  TestDirectory directory;
  const HostRun run = RunReports(directory, "gen_zedo_test.dll");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_FALSE(LinesStartingWith(run.lines, "poll-tick").empty()) << "the poll timer stopped";
  const std::vector<ArrivedReport> reports = ArrivedReports(run.lines);
  ASSERT_EQ(reports.size(), kReportCommands.size());
  for (size_t index = 0; index < reports.size(); ++index) {
    EXPECT_TRUE(reports[index].read) << "report " << index;
    EXPECT_EQ(reports[index].ticksBetween, 0u) << "report " << index;
    EXPECT_EQ(reports[index].commands, kReportCommands[index]) << "report " << index;
  }
}

// A library without IR_SetReportNotify (another IRRemote.dll): the poll tick after each
// report reads it.
TEST(ReportMessageTest, WithoutTheExportThePollTimerReadsEachReport) {
  TestDirectory directory;
  const HostRun run = RunReports(directory, "gen_zedo_test_no_notify.dll");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<ArrivedReport> reports = ArrivedReports(run.lines);
  ASSERT_EQ(reports.size(), kReportCommands.size());
  for (size_t index = 0; index < reports.size(); ++index) {
    EXPECT_TRUE(reports[index].read) << "report " << index;
    EXPECT_LE(reports[index].ticksBetween, 1u) << "report " << index;
    EXPECT_EQ(reports[index].commands, kReportCommands[index]) << "report " << index;
  }
}

}  // namespace
