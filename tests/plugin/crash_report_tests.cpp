// The host turns a fault of the plugin into a failed run, wherever the plugin's code was
// called from: a module with a planted fault (faulting_plugin.cpp) through the real host.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/plugin/host_runner.h"
#include "tests/plugin/test_directory.h"

namespace {

// The host's exit code for a crash.
constexpr int kCrashed = 5;
constexpr const char* kFaultingPlugin = "faulting_plugin.dll";

HostRun RunPlanted(const TestDirectory& directory, const std::string& fault, bool config) {
  std::vector<std::string> arguments = {
      "--plugin", BinaryFile(kFaultingPlugin), "--temp", directory.path(), "--run-ms", "1500"};
  if (config) arguments.push_back("--config");
  return RunHost(arguments, {{"ZEDO_PLANTED_FAULT", fault}});
}

struct FaultCase {
  const char* name;
  const char* fault;   // ZEDO_PLANTED_FAULT
  bool config;         // the fault is in what config opens
  const char* place;   // the "planted PLACE" line written just before the fault
  const char* report;  // the start of the crash line on stderr
  const char* where;   // how the line names the module
};

void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

class CrashReportTest : public testing::TestWithParam<FaultCase> {};

// The run ends at the fault, before quit, with the crash's exit code and one line that names
// the exception and the plugin's module.
TEST_P(CrashReportTest, AFaultInAnyCallbackEndsTheRunWithALineThatNamesIt) {
  const FaultCase& fault = GetParam();
  TestDirectory directory;
  const HostRun run = RunPlanted(directory, fault.fault, fault.config);
  EXPECT_EQ(run.exitCode, kCrashed) << run.errors;
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), std::string("planted ") + fault.place)
      << "the run went on after the fault";
  EXPECT_EQ(run.errors.rfind(std::string("zedo-host: crashed: exception ") + fault.report, 0), 0u)
      << run.errors;
  EXPECT_NE(run.errors.find(std::string(fault.where) + kFaultingPlugin + "+0x"), std::string::npos)
      << run.errors;
  EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Places, CrashReportTest,
    testing::Values(
        FaultCase{"NullCallInATimerProcedure", "timer-null-call", false, "timer",
                  "0xC0000005 (access violation, execute of 0x0) at 0x0", ", called from "},
        FaultCase{"DivisionByZeroInATimerProcedure", "timer-divide", false, "timer",
                  "0xC0000094 (integer divide by zero) at 0x", " in "},
        FaultCase{"StackOverflowInATimerProcedure", "timer-recursion", false, "timer",
                  "0xC00000FD (stack overflow) at 0x", " in "},
        FaultCase{"NullCallInADialogProcedure", "dialog-null-call", true, "dialog",
                  "0xC0000005 (access violation, execute of 0x0) at 0x0", ", called from "},
        FaultCase{"NullCallInAHookProcedure", "hook-null-call", false, "hook",
                  "0xC0000005 (access violation, execute of 0x0) at 0x0", ", called from "},
        FaultCase{"NullCallInAWindowProcedure", "window-null-call", false, "window",
                  "0xC0000005 (access violation, execute of 0x0) at 0x0", ", called from "}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// A C++ exception thrown and caught, and debug output, are no crash: the run goes on to its
// end.
TEST(CrashReportTest, ExceptionsThatTheCodeHandlesPass) {
  TestDirectory directory;
  const HostRun run = RunPlanted(directory, "none", false);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(LinesStartingWith(run.lines, "planted timer").size(), 1u);
  EXPECT_EQ(LinesStartingWith(run.lines, "quit").size(), 1u);
}

}  // namespace
