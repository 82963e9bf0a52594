// Which reports of a held button pass by repeat and delay.
#include <gtest/gtest.h>

#include <vector>

#include "irremote/presses/repeat_filter.h"

namespace {

struct RepeatCase {
  unsigned repeat;
  unsigned delay;
  std::vector<unsigned long> counts;
  std::vector<unsigned long> passing;
};

class RepeatFilterTest : public testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatFilterTest, PassesTheRightCounts) {
  const RepeatCase& repeatCase = GetParam();
  std::vector<unsigned long> passed;
  for (unsigned long count : repeatCase.counts) {
    if (RepeatPasses(repeatCase.repeat, repeatCase.delay, count)) passed.push_back(count);
  }
  EXPECT_EQ(passed, repeatCase.passing);
}

const std::vector<unsigned long> kHeld = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

INSTANTIATE_TEST_SUITE_P(
    Counts, RepeatFilterTest,
    testing::Values(RepeatCase{0, 0, kHeld, {0}}, RepeatCase{0, 5, kHeld, {0}},
                    RepeatCase{1, 0, kHeld, kHeld}, RepeatCase{2, 0, kHeld, {0, 1, 3, 5, 7, 9}},
                    RepeatCase{1, 3, kHeld, {0, 4, 5, 6, 7, 8, 9, 10}},
                    RepeatCase{3, 2, kHeld, {0, 3, 6, 9}}, RepeatCase{5, 20, kHeld, {0}},
                    RepeatCase{1, 0, {0, 1, 0, 1}, {0, 1, 0, 1}},
                    RepeatCase{4, 0, {0, 1, 2, 0, 1, 5}, {0, 1, 0, 1, 5}},
                    RepeatCase{65535, 65535, {0, 65535, 65536, 131071}, {0, 65536, 131071}},
                    RepeatCase{1, 0, {0xFFFFFFFFul}, {0xFFFFFFFFul}}));

}  // namespace
