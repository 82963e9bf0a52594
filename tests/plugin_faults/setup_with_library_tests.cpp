// The remote's setup with the real IR library and a LIRC daemon on loopback: a button learned
// from the daemon's presses is bound and saved as a first map, which the library reads at once
// (its bindings then list the new entry over the built-in buttons), and none of the presses
// that arrive while the setup is open reaches the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/plugin/host_runner.h"
#include "tests/plugin/test_directory.h"
#include "tests/plugin_faults/scripted_lirc_daemon.h"

namespace {

using namespace daemon_steps;

// Stop pressed again and again, for longer than the host runs: the setup learns it, and any
// press that slipped through to the player would stop the music.
std::vector<DaemonStep> StopPresses() {
  constexpr int kPresses = 100;
  constexpr DWORD kGapMs = 150;
  std::vector<DaemonStep> script = {Accept()};
  for (int press = 0; press < kPresses; ++press) {
    script.push_back(Send("0000000000000001 00 KEY_STOP zedo\n"));
    script.push_back(Pause(kGapMs));
  }
  script.push_back(Hold());
  return script;
}

std::vector<std::string> Between(const std::vector<std::string>& lines, const std::string& first,
                                 const std::string& last) {
  const auto from = std::find(lines.begin(), lines.end(), first);
  const auto to = std::find(from, lines.end(), last);
  return {from, to};
}

bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

TEST(SetupWithLibraryTest, LearnedButtonSavedAndReadAtOnceWhilePressesStayAway) {
  TestDirectory directory;
  ScriptedLircDaemon daemon;
  ASSERT_TRUE(daemon.listening());
  daemon.play(StopPresses());
  const std::string map = directory.file("lircrc");
  const HostRun run = RunHost(
      {"--plugin", BinaryFile("gen_zedo.dll"), "--temp", directory.path(), "--config", "--setup",
       "wait-press;function Play;save;wait-message Saved. The remote;rows;answer no;close"},
      {{"ZEDO_LIRC", daemon.address()}, {"ZEDO_LIRCRC", map}, {"APPDATA", directory.path()}});
  daemon.finish();
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> setup =
      Between(run.lines, "setup-open Remote setup", "setup-closed");
  ASSERT_FALSE(setup.empty());
  EXPECT_TRUE(std::find(run.lines.begin(), run.lines.end(), "setup-closed") != run.lines.end());
  EXPECT_TRUE(HasLineStartingWith(setup, "setup-pressed Pressed: zedo KEY_STOP"));
  EXPECT_TRUE(HasLineStartingWith(setup, "setup-message Saved. The remote uses the new buttons"));
  EXPECT_TRUE(
      HasLineStartingWith(setup, "setup-row * | KEY_STOP | Play | Once per press | lircrc line"));
  // The map lies over the built-in buttons: they are still in force.
  EXPECT_TRUE(
      HasLineStartingWith(setup, "setup-row * | KEY_PLAY | Play | Once per press | built in"));
  EXPECT_FALSE(HasLineStartingWith(setup, "command ")) << "a press reached the player:\n"
                                                       << testing::PrintToString(setup);
  // The first map holds the one block: Stop, a built-in button for any remote, now plays.
  const std::vector<uint8_t> saved = ReadFileBytes(map);
  EXPECT_EQ(std::string(saved.begin(), saved.end()),
            "begin\r\n    prog   = gen_zedo\r\n    remote = *\r\n    button = KEY_STOP\r\n"
            "    config = play\r\n    repeat = 0\r\n    delay  = 0\r\nend\r\n");
}

}  // namespace
