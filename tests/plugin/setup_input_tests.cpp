// The setup's controls through the real host and its script: a number being typed, a function
// changed after a number, a policy beyond 16 bits, the message after an edit and the row
// selected after a removal or a reload. The keyboard itself is driven by real X input in
// setup_input_e2e.sh.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/plugin/host_runner.h"
#include "tests/plugin/test_directory.h"

namespace {

// A map with one gen_zedo block for mceusb KEY_RED (line 2).
const std::string kMap =
    "# mine\r\nbegin\r\n    prog = gen_zedo\r\n    remote = mceusb\r\n    button = KEY_RED\r\n"
    "    config = seek -10\r\nend\r\n";

std::string Block(const std::string& button, const std::string& config, const std::string& repeat,
                  const std::string& delay) {
  return "begin\r\n    prog   = gen_zedo\r\n    remote = mceusb\r\n    button = " + button +
         "\r\n    config = " + config + "\r\n    repeat = " + repeat + "\r\n    delay  = " + delay +
         "\r\nend\r\n";
}

// IR_STATUS_BINDINGS as the stand-in library plays it ('|' for CR LF): the map's KEY_RED, a
// built-in KEY_GREEN whose policy needs more than 16 bits a number, and KEY_PLAY.
std::string Bindings(const std::string& mapPath, const std::string& redConfig) {
  return "map\t" + mapPath + "|mceusb\tKEY_RED\t" + redConfig +
         "\t0\t0\t2|*\tKEY_GREEN\tplay\t40000\t70000\t0|*\tKEY_PLAY\tplay\t0\t0\t0|";
}

struct InputCase {
  const char* name;
  const char* learned;             // ZEDO_FAKE_LEARN
  std::string script;              // the map is MAP in it
  std::vector<std::string> lines;  // the setup's lines, from setup-open to setup-closed
  std::string savedMap;            // the map after the run; MAP: as it was
  // KEY_RED's config once the library has read the files again; empty: as before.
  std::string laterRedConfig;
};

void PrintTo(const InputCase& inputCase, std::ostream* out) { *out << inputCase.name; }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

bool Watched(const std::string& line) {
  for (const char* prefix : {"setup-row", "setup-message", "setup-open", "setup-closed", "box "}) {
    if (line.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

std::vector<std::string> WatchedLines(const HostRun& run) {
  std::vector<std::string> lines;
  std::copy_if(run.lines.begin(), run.lines.end(), std::back_inserter(lines), Watched);
  return lines;
}

HostRun RunSetup(const TestDirectory& directory, const std::string& script, const char* learned,
                 const std::string& laterRedConfig, EnvironmentSettings environment = {}) {
  const std::string map = directory.file("lircrc");
  environment.push_back({"ZEDO_FAKE_STATUS", "Server: connected to 127.0.0.1:8765|"});
  environment.push_back({"APPDATA", directory.path()});
  environment.push_back({"ZEDO_FAKE_BINDINGS", Bindings(map, "seek -10")});
  environment.push_back({"ZEDO_FAKE_LEARN", learned});
  if (!laterRedConfig.empty()) {
    environment.push_back({"ZEDO_FAKE_BINDINGS_LATER", Bindings(map, laterRedConfig)});
  }
  return RunHost({"--plugin", BinaryFile("gen_zedo_test.dll"), "--temp", directory.path(),
                  "--config", "--setup", script},
                 environment);
}

class SetupInputTest : public testing::TestWithParam<InputCase> {};

TEST_P(SetupInputTest, ControlsAndSave) {
  const InputCase& param = GetParam();
  TestDirectory directory;
  const std::string map = directory.file("lircrc");
  ASSERT_TRUE(WriteFileBytes(map, {kMap.begin(), kMap.end()}));
  const HostRun run = RunSetup(directory, param.script, param.learned, param.laterRedConfig);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> lines = WatchedLines(run);
  std::vector<std::string> expected = {"setup-open Remote setup"};
  for (const std::string& line : param.lines) expected.push_back(Replaced(line, "MAP", map));
  expected.push_back("setup-closed");
  EXPECT_EQ(lines, expected);
  const std::vector<uint8_t> saved = ReadFileBytes(map);
  EXPECT_EQ(std::string(saved.begin(), saved.end()),
            param.savedMap == "MAP" ? kMap : param.savedMap);
}

const char* const kRed =
    "setup-row mceusb | KEY_RED | Seek back 10 seconds | Once per press | lircrc line 2";
const char* const kGreen =
    "setup-row * | KEY_GREEN | Play | Every 40000th repeat after 70000 | built in";
const char* const kPlay = "setup-row * | KEY_PLAY | Play | Once per press | built in";

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupInputTest,
    testing::Values(
        // 12 is no digit: the row does not keep "digit 1" from the typing, and Save, even with
        // another row selected, is refused and selects the row that needs a change.
        InputCase{"ANumberBeingTypedIsNeverSavedInAnEarlierForm",
                  "mceusb KEY_BLUE 0,mceusb KEY_RED 0",
                  "press;function Type a digit of a track number;number 1;number 12;press;save;"
                  "message;rows;answer no;close",
                  {"setup-message Not saved: Type a digit of a track number needs a number from 0 "
                   "to 9 (digit of a track number).",
                   kRed, kGreen, kPlay,
                   "setup-row mceusb | KEY_BLUE | Type the digit 12 (not valid: see Number) | Once "
                   "per press | new, changed (selected)",
                   "box Remote setup|Save the changes before closing?"},
                  "MAP",
                  ""},
        // The number belongs to the function it was typed for.
        InputCase{"AnotherFunctionStartsWithoutTheNumber",
                  "mceusb KEY_BLUE 0",
                  "press;function Seek back;number 10;function Next track;save;close",
                  {},
                  kMap + "\r\n" + Block("KEY_BLUE", "next", "0", "0"),
                  ""},
        // A policy whose numbers need more than 16 bits each keeps them through a change of
        // function.
        InputCase{
            "APolicyBeyond16BitsIsKept",
            "mceusb KEY_GREEN 0",
            "press;function Stop;rows;answer no;close",
            {"setup-row mceusb | KEY_RED | Seek back 10 seconds | Once per press | lircrc line 2",
             "setup-row * | KEY_GREEN | Stop | Every 40000th repeat after 70000 | built in, "
             "changed (selected)",
             kPlay, "box Remote setup|Save the changes before closing?"},
            "MAP",
            ""},
        // "Saved to" no longer holds once a row is removed; the next row takes the selection.
        InputCase{"AnEditClearsTheMessageAndRemoveSelectsTheNextRow",
                  "mceusb KEY_BLUE 0,mceusb KEY_RED 0",
                  "press;function Stop;save;wait-message Saved to;press;remove;message;rows;answer "
                  "no;close",
                  {"setup-message Saved to MAP.", "setup-message ",
                   "setup-row * | KEY_GREEN | Play | Every 40000th repeat after 70000 | built in "
                   "(selected)",
                   kPlay, "setup-row mceusb | KEY_BLUE | Stop | Once per press | new",
                   "box Remote setup|Save the changes before closing?"},
                  kMap + "\r\n" + Block("KEY_BLUE", "stop", "0", "0"),
                  ""},
        // After the library has read the save, the saved row is still the selected one.
        InputCase{"AReloadKeepsTheSelectedRow",
                  "mceusb KEY_RED 0",
                  "press;function Stop;save;wait-message Saved. The remote;rows;close",
                  {"setup-message Saved. The remote uses the new buttons now.",
                   "setup-row mceusb | KEY_RED | Stop | Once per press | lircrc line 2 (selected)",
                   kGreen, kPlay},
                  Replaced(kMap, "seek -10", "stop"),
                  "stop"}),
    [](const testing::TestParamInfo<InputCase>& info) { return info.param.name; });

// The bindings' text, up to 64 KiB, is read a few times a second rather than at each 33 ms poll
// tick; a reload waits while a list is dropped down, whose choices it would replace under the
// pointer, and comes once the list is closed.
TEST(SetupPollTest, ReadsTheBindingsAFewTimesASecondAndNotUnderAnOpenList) {
  TestDirectory directory;
  const std::string map = directory.file("lircrc");
  ASSERT_TRUE(WriteFileBytes(map, {kMap.begin(), kMap.end()}));
  const auto start = std::chrono::steady_clock::now();
  // The setup first stays open for the script's longest wait (a message never shown), then
  // the wait under the open list ends after that time too: the message is still the save's.
  const HostRun run =
      RunSetup(directory,
               "wait-message Never shown;press;function Stop;drop-down repeat;save;"
               "wait-message Saved. The remote;rows;close-up repeat;wait-message Saved. The "
               "remote;rows;close",
               "mceusb KEY_RED 0", "stop", {{"ZEDO_FAKE_REPORT_READS", "1"}});
  const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::string savedRed =
      "setup-row mceusb | KEY_RED | Stop | Once per press | lircrc line 2 (selected)";
  EXPECT_EQ(WatchedLines(run), (std::vector<std::string>{
                                   "setup-open Remote setup", "setup-message ",
                                   "setup-message Saved to " + map + ".", savedRed, kGreen, kPlay,
                                   "setup-message Saved. The remote uses the new buttons now.",
                                   savedRed, kGreen, kPlay, "setup-closed"}));
  // One reading as the setup opens, one after the press, else at most one each 250 ms.
  const auto reads = LinesStartingWith(run.lines, "bindings-read").size();
  EXPECT_LE(reads, static_cast<size_t>(elapsedMs / 250 + 3)) << elapsedMs << " ms";
}

}  // namespace
