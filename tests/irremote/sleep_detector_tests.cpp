#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "irremote/lirc/sleep_detector.h"

namespace {

// Readings of the clock that runs through sleep and the one that stops, one after the other.
struct Reading {
  uint32_t wallMs;
  uint32_t awakeMs;
};

struct SleepCase {
  const char* name;
  std::vector<Reading> readings;
  // What each reading after the first says.
  std::vector<int> slept;
};

void PrintTo(const SleepCase& sleepCase, std::ostream* out) { *out << sleepCase.name; }

class SleepDetectorTest : public testing::TestWithParam<SleepCase> {};

TEST_P(SleepDetectorTest, TellsASleepFromTheClocks) {
  const SleepCase& param = GetParam();
  SleepDetector detector;
  SleepDetectorStart(&detector, param.readings[0].wallMs, param.readings[0].awakeMs);
  std::vector<int> slept;
  for (size_t i = 1; i < param.readings.size(); ++i) {
    slept.push_back(
        SleepDetectorSlept(&detector, param.readings[i].wallMs, param.readings[i].awakeMs));
  }
  EXPECT_EQ(slept, param.slept);
}

constexpr uint32_t kNearWrap = 0xFFFFF000u;

INSTANTIATE_TEST_SUITE_P(
    Clocks, SleepDetectorTest,
    testing::Values(
        SleepCase{"AwakeSecondBySecond", {{1000, 50}, {2000, 1050}, {3000, 2050}}, {0, 0}},
        SleepCase{"LateWakeUpsAreNoSleep", {{1000, 50}, {5000, 4050}, {5016, 4050}}, {0, 0}},
        // Granularity and drift: the wall clock a little ahead of the other.
        SleepCase{"SmallGainIsNoSleep", {{0, 0}, {1999, 0}, {3000, 1001}}, {0, 0}},
        SleepCase{"GainOfTwoSecondsIsASleep", {{0, 0}, {3000, 1000}}, {1}},
        // An hour asleep, then awake again: told once.
        SleepCase{"HourAsleep", {{0, 0}, {3601000, 1000}, {3602000, 2000}}, {1, 0}},
        // The stopping clock ahead (as when read in the other order) is no sleep.
        SleepCase{"StoppingClockAheadIsNoSleep", {{0, 0}, {1000, 9000}}, {0}},
        SleepCase{"WallClockWraps", {{kNearWrap, 10}, {kNearWrap + 10000u, 10010}}, {0}},
        SleepCase{"SleepAcrossTheWrap", {{kNearWrap, 10}, {kNearWrap + 60000u, 1010}}, {1}},
        SleepCase{"AwakeClockWraps", {{10, kNearWrap}, {1010, kNearWrap + 1000u}}, {0}}),
    [](const testing::TestParamInfo<SleepCase>& info) { return info.param.name; });

}  // namespace
