// The plugin on the host's main window: a Unicode window stays Unicode with the plugin active,
// an ANSI one keeps working as before, and a subclass that the host adds after the plugin
// keeps its place in the chain whether it leaves before or after the plugin's quit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/plugin/host_runner.h"
#include "tests/plugin/plugin_events.h"
#include "tests/plugin/test_directory.h"

namespace {

// The host's title of Polish and Japanese letters, in UTF-8 as the host writes it.
const std::string kTitle = "\u0141ukasz \u65E5\u672C\u8A9E \u00E9";

enum class Later { kNone, kBeforeQuit, kAfterQuit };

struct WindowCase {
  const char* name;
  bool unicode;
  Later later;
};

void PrintTo(const WindowCase& windowCase, std::ostream* out) { *out << windowCase.name; }

void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// "title-WHEN" (Unicode window only: an ANSI window's text passes the code page whatever the
// plugin does) and "unicode-WHEN".
std::vector<std::string> TitleLines(const WindowCase& param, const std::string& when) {
  std::vector<std::string> lines;
  if (param.unicode) lines.push_back("title-" + when + " " + kTitle);
  lines.push_back("unicode-" + when + (param.unicode ? " yes" : " no"));
  return lines;
}

const std::vector<std::string> kProbeThroughTheLaterSubclass = {"probe passed the later subclass",
                                                                "probe reached the host"};

std::vector<std::string> ExpectedLines(const WindowCase& param) {
  std::vector<std::string> lines = {"init", "ir-load locked", "ir-open"};
  if (param.later != Later::kNone) Append(lines, kProbeThroughTheLaterSubclass);
  Append(lines, TitleLines(param, "active"));
  Append(lines, {"quit", "ir-close", "ir-unload"});
  Append(lines, TitleLines(param, "after-quit"));
  if (param.later == Later::kAfterQuit) Append(lines, kProbeThroughTheLaterSubclass);
  // Only a procedure that a later subclass still needs keeps the module loaded.
  lines.push_back(param.later == Later::kAfterQuit ? "plugin-module loaded"
                                                   : "plugin-module unloaded");
  lines.push_back("probe reached the host");
  Append(lines, TitleLines(param, "after-unload"));
  return lines;
}

// Without the title lines of an ANSI window.
std::vector<std::string> ComparedLines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : LifecycleLines(lines)) {
    if (line.rfind("title-", 0) != 0) kept.push_back(line);
  }
  return kept;
}

std::vector<std::string> HostArguments(const TestDirectory& directory, const WindowCase& param) {
  std::vector<std::string> arguments = {"--plugin",     BinaryFile("gen_zedo_test.dll"),
                                        "--temp",       directory.path(),
                                        "--run-ms",     "400",
                                        "--title-check"};
  if (!param.unicode) arguments.push_back("--ansi-window");
  if (param.later != Later::kNone) {
    arguments.push_back("--later-subclass");
    arguments.push_back(param.later == Later::kBeforeQuit ? "before-quit" : "after-quit");
  }
  return arguments;
}

class HostWindowTest : public testing::TestWithParam<WindowCase> {};

// A key read while the window is subclassed shows that the plugin's procedure sees the poll
// ticks wherever it is in the chain.
TEST_P(HostWindowTest, TitleSurvivesAndTheChainHoldsThroughQuitAndUnload) {
  const WindowCase& param = GetParam();
  TestDirectory directory;
  const HostRun run = RunHost(HostArguments(directory, param), {{"ZEDO_FAKE_KEYS", "2037"}});
  // Exit code 0: the host did not crash after the unload, and its own procedure was back
  // after quit unless a later subclass still needed the plugin's.
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  const std::vector<std::string> expected = ExpectedLines(param);
  if (param.unicode) {
    EXPECT_EQ(LifecycleLines(run.lines), expected);
  } else {
    EXPECT_EQ(ComparedLines(run.lines), ComparedLines(expected));
  }
  EXPECT_EQ(LinesStartingWith(run.lines, "command "),
            std::vector<std::string>{CommandLine(40045, 0)});
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HostWindowTest,
    testing::Values(WindowCase{"Unicode", true, Later::kNone},
                    WindowCase{"UnicodeLaterSubclassLeavesBeforeQuit", true, Later::kBeforeQuit},
                    WindowCase{"UnicodeLaterSubclassLeavesAfterQuit", true, Later::kAfterQuit},
                    WindowCase{"Ansi", false, Later::kNone},
                    WindowCase{"AnsiLaterSubclassLeavesBeforeQuit", false, Later::kBeforeQuit},
                    WindowCase{"AnsiLaterSubclassLeavesAfterQuit", false, Later::kAfterQuit}),
    [](const testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

// The procedure left in the chain by the first quit serves the second init again: installed
// twice, it would pass messages on to itself.
TEST(HostWindowCycleTest, ProcedureLeftInTheChainServesTheNextInit) {
  TestDirectory directory;
  const HostRun run =
      RunHost({"--plugin", BinaryFile("gen_zedo_test.dll"), "--temp", directory.path(), "--run-ms",
               "400", "--cycles", "3", "--later-subclass", "after-quit"},
              {{"ZEDO_FAKE_KEYS", "2037"}});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(LinesStartingWith(run.lines, "command "),
            std::vector<std::string>(3, CommandLine(40045, 0)));
  EXPECT_EQ(LinesStartingWith(run.lines, "probe passed the later subclass").size(), 6u);
  EXPECT_EQ(LinesStartingWith(run.lines, "plugin-module loaded").size(), 1u);
}

struct QuitInsideCase {
  const char* name;
  std::vector<std::string> arguments;  // what is open when the player exits
};

void PrintTo(const QuitInsideCase& quitCase, std::ostream* out) { *out << quitCase.name; }

class QuitInsideConfigTest : public testing::TestWithParam<QuitInsideCase> {};

// The player exits while the about box, or the setup above it, runs its loop: its close command
// quits the plugin inside that loop. Quit ends them at once, nothing of the plugin stays on
// screen, and the next cycle's init and config work again.
TEST_P(QuitInsideConfigTest, QuitEndsTheOpenDialogsAndTheNextInitWorks) {
  TestDirectory directory;
  std::vector<std::string> arguments = {
      "--plugin", BinaryFile("gen_zedo_test.dll"), "--temp", directory.path(), "--cycles", "2",
      "--config"};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const HostRun run =
      RunHost(arguments, {{"ZEDO_FAKE_STATUS", "Server: connected to 127.0.0.1:8765|"},
                          {"APPDATA", directory.path()}});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(LinesStartingWith(run.lines, "caption ZEDO Remote").size(), 2u);
  EXPECT_EQ(LinesStartingWith(run.lines, "command 40001 0 close").size(), 2u);
  EXPECT_EQ(LinesStartingWith(run.lines, "quit").size(), 2u);
  EXPECT_EQ(LinesStartingWith(run.lines, "windows-after-quit 0").size(), 2u)
      << "a window of the plugin still shown after quit";
  EXPECT_EQ(LinesStartingWith(run.lines, "windows-after-quit").size(), 2u);
  EXPECT_EQ(LinesStartingWith(run.lines, "resources ").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Open, QuitInsideConfigTest,
                         testing::Values(QuitInsideCase{"AboutBox", {"--about-close", "player"}},
                                         QuitInsideCase{"Setup", {"--setup", "close-player"}}),
                         [](const testing::TestParamInfo<QuitInsideCase>& info) {
                           return info.param.name;
                         });

}  // namespace
