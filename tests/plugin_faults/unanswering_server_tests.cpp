// The product plugin in the test host with a LIRC server that never answers (its accept queue
// is full, so every connect stays pending): the player's thread must never wait on it. init,
// each poll tick and quit stay short, and the about box still opens and tells the user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/irremote/fake_lirc_daemon.h"
#include "tests/plugin/host_runner.h"
#include "tests/plugin/test_directory.h"

namespace {

// A call that waited on the network would take the library's connect time-out (2 s) or more.
constexpr double kLongestCallMs = 400;

double Figure(const HostRun& run, const std::string& name) {
  const auto found = run.measurements.find(name);
  EXPECT_NE(found, run.measurements.end()) << name;
  return found == run.measurements.end() ? 1e9 : std::stod(found->second);
}

TEST(UnansweringServer, ThePlayerNeverWaitsAndTheAboutBoxSaysWhy) {
  WinsockSession winsock;
  UnansweringServer server;
  ASSERT_TRUE(server.connectsStayPending());
  TestDirectory temporary;
  const std::string address = "127.0.0.1:" + std::to_string(server.port());
  const HostRun run = RunHost({"--plugin", BinaryFile("gen_zedo.dll"), "--temp", temporary.path(),
                               "--run-ms", "3000", "--config", "--about-ms", "2500"},
                              {{"ZEDO_LIRC", address}});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(LinesStartingWith(run.lines, "box ").empty());
  EXPECT_LT(Figure(run, "init-ms"), kLongestCallMs);
  EXPECT_LT(Figure(run, "longest-message-ms"), kLongestCallMs);
  const std::vector<std::string> status = LinesStartingWith(run.lines, "about-text ");
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.front().rfind("about-text Server: no LIRC server at " + address + " yet", 0), 0u)
      << status.front();
}

}  // namespace
