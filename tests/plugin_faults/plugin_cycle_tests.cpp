// Many cycles of init, config (the about box opened and closed) and quit of the product
// plugin in one host process, with a LIRC daemon so that the remote comes up each time: after
// the first cycles, which make what the process keeps for good, nothing grows.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/plugin/host_runner.h"
#include "tests/plugin/test_directory.h"
#include "tests/plugin_faults/scripted_lirc_daemon.h"

namespace {

constexpr int kCycles = 16;
// Cycles after which the process holds what it keeps for good (fonts, classes, heap arenas).
constexpr int kSettlingCycles = 4;
// Memory that may come and go without a leak; a leak of 16 bytes a cycle is more.
constexpr uint64_t kHeapSlackBytes = 192;
// Committed memory grows in pages as the heaps settle; one leaked surface is 700 KB.
constexpr uint64_t kCommittedSlackBytes = 1 << 20;

using Counts = std::map<std::string, uint64_t>;

TEST(PluginCycles, InitConfigAndQuitAgainAndAgainLeaveNothingBehind) {
  TestDirectory temporary;
  ScriptedLircDaemon daemon;
  ASSERT_TRUE(daemon.listening());
  daemon.play({daemon_steps::AcceptEveryClient()});
  const HostRun run = RunHost({"--plugin", BinaryFile("gen_zedo.dll"), "--temp", temporary.path(),
                               "--config", "--cycles", std::to_string(kCycles)},
                              {{"ZEDO_LIRC", daemon.address()}});
  EXPECT_EQ(daemon.finish(), "");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(daemon.clientsAccepted(), kCycles) << "the remote came up at every init";
  EXPECT_EQ(LinesStartingWith(run.lines, "box ").size(), 0u);
  EXPECT_EQ(LinesStartingWith(run.lines, "caption ZEDO Remote").size(),
            static_cast<size_t>(kCycles));
  const std::vector<std::string> resources = LinesStartingWith(run.lines, "resources ");
  ASSERT_EQ(resources.size(), static_cast<size_t>(kCycles));

  const Counts settled = ParseResourceLine(resources[kSettlingCycles - 1]);
  const Counts last = ParseResourceLine(resources.back());
  for (const char* name : {"threads", "handles", "gdi", "windows"}) {
    EXPECT_EQ(last.at(name), settled.at(name)) << name << " grew: " << resources.back();
  }
  EXPECT_LE(last.at("heap"), settled.at("heap") + kHeapSlackBytes) << resources.back();
  EXPECT_LE(last.at("committed"), settled.at("committed") + kCommittedSlackBytes)
      << resources.back();
}

}  // namespace
