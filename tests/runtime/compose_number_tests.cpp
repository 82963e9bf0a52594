/*
 * Checks the text ComposeNumber builds from a prefix, a signed number and a suffix, and that it
 * returns the caller's buffer. The buffer is filled with a marker first, which shows how far the
 * writing went.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/stop_thread.h"

namespace {

struct ComposeCase {
  const char* prefix;
  int32_t value;
  const char* suffix;
  const char* expected;
};

class ComposeNumberTest : public testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeNumberTest, WritesPrefixDecimalAndSuffix) {
  const ComposeCase& c = GetParam();
  char out[64];
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(ComposeNumber(out, c.prefix, c.value, c.suffix), out);
  EXPECT_STREQ(out, c.expected);
  // Nothing is written past the terminator.
  const size_t used = std::strlen(c.expected) + 1;
  // "Idle 0\n" uses 7 characters and a terminator, so the other 56 must still be '#'.
  EXPECT_EQ(std::string(out + used, sizeof out - used), std::string(sizeof out - used, '#'));
}

// A null prefix or suffix counts as empty. The smallest value is written as a subtraction because
// 2147483648 does not fit in an int32_t.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeNumberTest,
    testing::Values(ComposeCase{"Idle ", 0, "\n", "Idle 0\n"},
                    ComposeCase{"Locked ", 1, "\n", "Locked 1\n"},
                    ComposeCase{nullptr, 42, nullptr, "42"}, ComposeCase{nullptr, -7, "\n", "-7\n"},
                    ComposeCase{"Pending ", -1, nullptr, "Pending -1"},
                    ComposeCase{"", 1000000, "", "1000000"},
                    ComposeCase{"Exiting ", 2147483647, "\n", "Exiting 2147483647\n"},
                    ComposeCase{"Exited ", -2147483647 - 1, "\n", "Exited -2147483648\n"},
                    ComposeCase{"a", 10, "b", "a10b"}));

}  // namespace
