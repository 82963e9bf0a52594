// Button map files whose last complete line ends around the size limit, built here (the
// fuzzer seldom makes a 64 KiB input with a line feed at a given byte), through the fuzzer's
// checks and with the bindings that the limit leaves.
#include <gtest/gtest.h>

#include <string>

#include "fuzz/button_map_check.h"

namespace {

std::string entry(const std::string& button, const std::string& config) {
  return "begin\n prog = gen_zedo\n button = " + button + "\n config = " + config + "\nend\n";
}

// KEY_PLAY's entry, comment lines, and KEY_STOP's entry whose "end" line feed is the byte
// before endOfStop; then one more comment line.
std::string textWithStopEndingAt(size_t endOfStop) {
  const std::string stop = entry("KEY_STOP", "stop");
  std::string text = entry("KEY_PLAY", "play");
  size_t filler = endOfStop - text.size() - stop.size();
  for (; filler > 101; filler -= 101) text += "#" + std::string(99, 'x') + "\n";
  text += "#" + std::string(filler - 2, 'x') + "\n";
  return text + stop + "# more\n";
}

struct SizeLimitCase {
  size_t endOfStop;
  unsigned bindings;
};

class ButtonMapSizeLimit : public testing::TestWithParam<SizeLimitCase> {};

TEST_P(ButtonMapSizeLimit, KeepsTheCompleteLinesWithinIt) {
  const std::string text = textWithStopEndingAt(GetParam().endOfStop);
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  EXPECT_EQ(checkButtonMapText(bytes, text.size()), "");
  const ButtonMapOutcome outcome = parseButtonMapText(bytes, text.size(), 0);
  EXPECT_EQ(outcome.map->count, GetParam().bindings);
  ASSERT_FALSE(outcome.messages.empty());
  EXPECT_NE(outcome.messages.back().find("file larger than 65536 bytes"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(LastLineFeed, ButtonMapSizeLimit,
                         testing::Values(SizeLimitCase{65535, 2}, SizeLimitCase{65536, 2},
                                         SizeLimitCase{65537, 1}),
                         [](const testing::TestParamInfo<SizeLimitCase>& info) {
                           return "At" + std::to_string(info.param.endOfStop - 1);
                         });

}  // namespace
