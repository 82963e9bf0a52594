// The product plugin in the test host, fed by a LIRC daemon that misbehaves: garbage, binary
// bytes, a line without end, thousands of lines at once, a daemon that goes away and comes
// back. The host keeps running, never blocks (a blocked plugin ends the host through its
// watchdog with exit code 4), acts on the valid lines only, in order, and quits cleanly.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/plugin/host_runner.h"
#include "tests/plugin/test_directory.h"
#include "tests/plugin_faults/scripted_lirc_daemon.h"

namespace {

using namespace daemon_steps;

const std::string kPlay = "command 40045 0 play";
const std::string kPause = "command 40046 0 pause";
const std::string kStop = "command 40047 0 stop";
const std::string kNext = "command 40048 0 next";

std::string Press(const std::string& button) { return "0000000000000001 00 " + button + " zedo\n"; }

std::string Repeated(const std::string& text, size_t times) {
  std::string repeated;
  repeated.reserve(text.size() * times);
  for (size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Lines that are not reports of a known button, each with its line end.
std::string GarbageLines() {
  return "hello world\n"
         "\n"
         "\r\n"
         "   \t \n"
         "BEGIN\nSIGHUP\nEND\n"
         "0000000000000001 00 KEY_PLAY\n"
         "0000000000000001 00 KEY_PLAY zedo extra\n"
         "000000000000000g 00 KEY_PLAY zedo\n"
         "00000000000000001 00 KEY_PLAY zedo\n"
         "0000000000000001 zz KEY_PLAY zedo\n"
         "0000000000000001 000000000 KEY_PLAY zedo\n"
         "0000000000000001 00 KEY_POWER zedo\n"
         "0000000000000001 00 KEY_PLA zedo\n"
         "0000000000000001 00 KEY_PLAYER zedo\n";
}

// Every byte value but the line feed, NULs among them, then lines with a NUL inside: one
// whose text before the NUL alone would be a valid report.
std::string BinaryBytes() {
  std::string bytes;
  for (int round = 0; round < 4; ++round) {
    for (int value = 0; value < 256; ++value) {
      if (value != '\n') bytes += static_cast<char>(value);
    }
  }
  bytes += "\n";
  bytes += std::string("0000000000000001 00 KEY_PLAY zedo\0 and more\n", 44);
  bytes += std::string(
      "\0"
      "000000000000001 00 KEY_PLAY zedo\n",
      34);
  bytes += std::string(16, '\0') + "\n";
  return bytes;
}

// Key of the n-th of many presses, from a small linear congruential sequence, so that a line
// lost or doubled anywhere shifts what follows.
struct Key {
  const char* button;
  const std::string* command;
};

std::vector<Key> KeySequence(size_t count) {
  const Key keys[] = {
      {"KEY_PLAY", &kPlay}, {"KEY_PAUSE", &kPause}, {"KEY_STOP", &kStop}, {"KEY_NEXT", &kNext}};
  std::vector<Key> sequence;
  uint32_t state = 12345;
  for (size_t i = 0; i < count; ++i) {
    state = state * 1103515245u + 12345u;
    sequence.push_back(keys[(state >> 16) % 4]);
  }
  return sequence;
}

constexpr size_t kManyLines = 10000;

// Valid presses and garbage lines in turn, sent in one go.
std::string ManyLines() {
  std::string lines;
  for (const Key& key : KeySequence(kManyLines / 2)) {
    lines += Press(key.button);
    lines += "0000000000000001 00 KEY_POWER zedo\n";
  }
  return lines;
}

std::vector<std::string> ManyCommands() {
  std::vector<std::string> commands;
  for (const Key& key : KeySequence(kManyLines / 2)) commands.push_back(*key.command);
  return commands;
}

// Longer than a line may be, so that a part of an over-long line cut off anywhere around
// them would read as a valid report.
const std::string kBlanks(300, ' ');

struct LircFaultCase {
  const char* name;
  std::vector<DaemonStep> script;  // after the plugin's connection has been taken
  uint32_t runMs;
  std::vector<std::string> commands;
  // More lines than the run can work through: the commands received are the first ones.
  bool firstCommandsOnly = false;
};

void PrintTo(const LircFaultCase& faultCase, std::ostream* out) { *out << faultCase.name; }

// One press a poll tick; a run of 3 s has time for about 90.
constexpr size_t kLeastCommandsOfManyLines = 10;

std::vector<LircFaultCase> Cases() {
  const std::string endless = Repeated(kBlanks + "0000000000000001 00 KEY_PLAY zedo", 1600);
  return {
      {"GarbageBetweenValidLines",
       {Send(Press("KEY_PLAY") + GarbageLines() + Press("KEY_PAUSE")), Hold()},
       1500,
       {kPlay, kPause}},
      {"BinaryBytesWithNul",
       {Send(Press("KEY_STOP") + BinaryBytes() + Press("KEY_NEXT")), Hold()},
       1500,
       {kStop, kNext}},
      {"OverlongLineWhoseEndLooksValid",
       {Send(Press("KEY_STOP") + std::string(4000, 'x') + kBlanks + Press("KEY_PLAY") +
             Press("KEY_PAUSE")),
        Hold()},
       1500,
       {kStop, kPause}},
      {"EndlessLineWithoutLineEnd", {Send(Press("KEY_PAUSE") + endless), Hold()}, 2000, {kPause}},
      {"TenThousandLinesAtOnce", {Send(ManyLines()), Hold()}, 3000, ManyCommands(), true},
      {"DaemonClosesAndComesBack",
       {Send(Press("KEY_PLAY") + "0000000000000001 00 KEY_PL"), Pause(500), DropClient(),
        Accept(10000), Send("AY zedo\n" + Press("KEY_PAUSE")), Pause(500), DropClient(),
        StopListening(), Pause(1500), ListenAgain(), Accept(10000), Send(Press("KEY_STOP")),
        Hold()},
       8000,
       {kPlay, kPause, kStop}},
  };
}

class LircDaemonFaultTest : public testing::TestWithParam<LircFaultCase> {};

// The run's lines without those that follow from the commands: the player model's changes, its
// state queries and the on-screen display's lines.
std::vector<std::string> WithoutCommandEffects(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    const bool effect = line.rfind("player ", 0) == 0 || line.rfind("status-query ", 0) == 0 ||
                        line.rfind("osd ", 0) == 0;
    if (!effect) kept.push_back(line);
  }
  return kept;
}

TEST_P(LircDaemonFaultTest, TheHostRunsOnAndActsOnTheValidLinesOnly) {
  const LircFaultCase& param = GetParam();
  TestDirectory temporary;
  ScriptedLircDaemon daemon;
  ASSERT_TRUE(daemon.listening());
  std::vector<DaemonStep> script = {Accept()};
  script.insert(script.end(), param.script.begin(), param.script.end());
  daemon.play(script);
  const HostRun run = RunHost({"--plugin", BinaryFile("gen_zedo.dll"), "--temp", temporary.path(),
                               "--run-ms", std::to_string(param.runMs)},
                              {{"ZEDO_LIRC", daemon.address()}});
  EXPECT_EQ(daemon.finish(), "");
  EXPECT_EQ(run.exitCode, 0) << "4: the plugin blocked the host";
  const std::vector<std::string> lines = WithoutCommandEffects(run.lines);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "init");
  EXPECT_EQ(lines.back(), "quit");
  const std::vector<std::string> between(lines.begin() + 1, lines.end() - 1);
  if (!param.firstCommandsOnly) {
    EXPECT_EQ(between, param.commands);
    return;
  }
  EXPECT_GE(between.size(), kLeastCommandsOfManyLines);
  ASSERT_LE(between.size(), param.commands.size());
  EXPECT_EQ(between, std::vector<std::string>(param.commands.begin(),
                                              param.commands.begin() + between.size()));
}

INSTANTIATE_TEST_SUITE_P(Daemons, LircDaemonFaultTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<LircFaultCase>& info) {
                           return info.param.name;
                         });

}  // namespace
