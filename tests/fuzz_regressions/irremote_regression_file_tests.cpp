// The IR library fuzzers' inputs kept in fuzz/regressions/button_map,
// fuzz/regressions/lirc_stream and fuzz/regressions/settings (every input with which a fuzzer once
// found a fault, and hand-made ones at the limits) pass the fuzzers' checks again; the hand-made
// ones also give the outcome that their limit sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/button_map_check.h"
#include "fuzz/lirc_stream_check.h"
#include "fuzz/settings_check.h"
#include "irremote/map/button_lookup.h"
#include "tests/fuzz_regressions/regression_folder.h"

namespace {

const std::filesystem::path kButtonMapFolder = regressionFolder("button_map");
const std::filesystem::path kLircStreamFolder = regressionFolder("lirc_stream");
const std::filesystem::path kSettingsFolder = regressionFolder("settings");

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
  return readRegressionFile(path);
}

TEST(IrRemoteRegressionFiles, AreFound) {
  EXPECT_FALSE(regressionFiles(kButtonMapFolder).empty()) << kButtonMapFolder;
  EXPECT_FALSE(regressionFiles(kLircStreamFolder).empty()) << kLircStreamFolder;
  EXPECT_FALSE(regressionFiles(kSettingsFolder).empty()) << kSettingsFolder;
}

class ButtonMapRegressionFile : public testing::TestWithParam<std::string> {};

TEST_P(ButtonMapRegressionFile, PassesTheChecks) {
  const std::vector<uint8_t> bytes = readFile(kButtonMapFolder / GetParam());
  EXPECT_EQ(checkButtonMapText(bytes.data(), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(Fuzz, ButtonMapRegressionFile,
                         testing::ValuesIn(regressionFiles(kButtonMapFolder)), regressionTestName);

class LircStreamRegressionFile : public testing::TestWithParam<std::string> {};

TEST_P(LircStreamRegressionFile, PassesTheChecks) {
  const std::vector<uint8_t> bytes = readFile(kLircStreamFolder / GetParam());
  EXPECT_EQ(checkLircStream(bytes.data(), bytes.size()).fault, "");
}

INSTANTIATE_TEST_SUITE_P(Fuzz, LircStreamRegressionFile,
                         testing::ValuesIn(regressionFiles(kLircStreamFolder)), regressionTestName);

class SettingsRegressionFile : public testing::TestWithParam<std::string> {};

TEST_P(SettingsRegressionFile, PassesTheChecks) {
  const std::vector<uint8_t> bytes = readFile(kSettingsFolder / GetParam());
  EXPECT_EQ(checkSettingsText(bytes.data(), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(Fuzz, SettingsRegressionFile,
                         testing::ValuesIn(regressionFiles(kSettingsFolder)), regressionTestName);

ButtonMapOutcome parseFile(const std::string& name) {
  const std::vector<uint8_t> bytes = readFile(kButtonMapFolder / name);
  return parseButtonMapText(bytes.data(), bytes.size(), 0);
}

std::string message(int line, const std::string& text) {
  return std::string(kCheckedLircrcName) + ":" + std::to_string(line) + ": " + text;
}

// Each file: KEY_PLAY bound to play, then a button bound to stop whose "button = " line has
// the given length, with CR LF line ends (the limit, 255, counts neither).
struct LineLengthCase {
  const char* file;
  size_t lineLength;
  unsigned bindings;
  std::vector<std::string> messages;
};

void PrintTo(const LineLengthCase& lineCase, std::ostream* out) { *out << lineCase.file; }

class ButtonMapLineLength : public testing::TestWithParam<LineLengthCase> {};

TEST_P(ButtonMapLineLength, IsMeasuredWithoutTheLineEnd) {
  const ButtonMapOutcome outcome = parseFile(GetParam().file);
  EXPECT_EQ(outcome.messages, GetParam().messages);
  ASSERT_EQ(outcome.map->count, GetParam().bindings);
  EXPECT_STREQ(outcome.map->bindings[0].button, "KEY_PLAY");
  if (GetParam().bindings == 2) {
    EXPECT_EQ(std::string(outcome.map->bindings[1].button),
              std::string(GetParam().lineLength - std::strlen(" button = "), 'B'));
  }
}

INSTANTIATE_TEST_SUITE_P(
    HandMade, ButtonMapLineLength,
    testing::Values(LineLengthCase{"crlf-line-of-255-characters", 255, 2, {}},
                    LineLengthCase{
                        "crlf-line-of-256-characters",
                        256,
                        1,
                        {message(8,
                                 "line longer than 255 characters; the rest of the file is "
                                 "ignored")}}),
    [](const testing::TestParamInfo<LineLengthCase>& info) {
      return "Line" + std::to_string(info.param.lineLength);
    });

// any-button-of-one-remote: any button of remote tv is stop, then KEY_PLAY of any remote is
// play.
struct LookupCase {
  const char* remote;
  const char* button;
  unsigned short keyCode;  // 0: no binding
};

class AnyButtonOfOneRemote : public testing::TestWithParam<LookupCase> {};

TEST_P(AnyButtonOfOneRemote, MatchesOnlyThatRemote) {
  const ButtonMapOutcome outcome = parseFile("any-button-of-one-remote");
  ASSERT_EQ(outcome.map->count, 2u);
  const LookupCase& lookup = GetParam();
  const ButtonBinding* found =
      FindButtonBinding(ButtonTable{outcome.map->bindings, outcome.map->count}, lookup.remote,
                        static_cast<unsigned>(std::strlen(lookup.remote)), lookup.button,
                        static_cast<unsigned>(std::strlen(lookup.button)), 0);
  EXPECT_EQ(found != nullptr ? found->keyCode : 0, lookup.keyCode);
}

INSTANTIATE_TEST_SUITE_P(
    HandMade, AnyButtonOfOneRemote,
    testing::Values(LookupCase{"tv", "KEY_OK", 2038}, LookupCase{"TV", "anything", 2038},
                    LookupCase{"tv", "KEY_PLAY", 2038}, LookupCase{"dvd", "KEY_OK", 0},
                    LookupCase{"tvx", "KEY_OK", 0}, LookupCase{"t", "KEY_OK", 0},
                    LookupCase{"dvd", "KEY_PLAY", 2037}));

// "keyCode/repeat" of the presses that the plugin gets, with the built-in table and with the
// small map of lirc_stream_check.h.
struct StreamCase {
  const char* file;
  std::vector<std::string> builtInPresses;
  std::vector<std::string> smallMapPresses;
};

void PrintTo(const StreamCase& streamCase, std::ostream* out) { *out << streamCase.file; }

class LircStreamLimit : public testing::TestWithParam<StreamCase> {};

TEST_P(LircStreamLimit, GivesItsPresses) {
  const std::vector<uint8_t> bytes = readFile(kLircStreamFolder / GetParam().file);
  const LircStreamOutcome outcome = checkLircStream(bytes.data(), bytes.size());
  EXPECT_EQ(outcome.fault, "");
  EXPECT_EQ(outcome.builtInPresses, GetParam().builtInPresses);
  EXPECT_EQ(outcome.smallMapPresses, GetParam().smallMapPresses);
}

INSTANTIATE_TEST_SUITE_P(
    HandMade, LircStreamLimit,
    testing::Values(
        // KEY_PLAY; a line of 2000 bytes that ends with KEY_OK's report; KEY_STOP; 1000 bytes
        // that no line feed ends. One receive a poll.
        StreamCase{"flood-without-line-feed", {"2037/0", "2038/0"}, {"2037/0"}},
        // KEY_VOLUMEUP repeated 0, ffffffff, 100000000 (refused); KEY_OK repeated ffffffff
        // (the built-in table passes only its first report); KEY_STOP with 16 digits of code,
        // then with 17 (refused).
        StreamCase{"hex-repeat-count-at-its-limit",
                   {"2000/0", "2000/4294967295", "2038/0"},
                   {"2000/0", "2000/4294967295", "2044/4294967295"}},
        // KEY_OK in a line of 255 bytes (its line feed in the next receive), KEY_STOP in one
        // of 256 (dropped), KEY_PLAY on tv.
        StreamCase{"lines-of-255-and-256-bytes", {"2021/0", "2037/0"}, {"2044/0", "2037/0"}},
        // KEY_VOLUMEUP; then a button of 85 characters on a remote of 100, both kept cut to 63
        // as the last report.
        StreamCase{"long-names-in-the-last-report", {"2000/0"}, {"2000/0"}},
        // KEY_FOO on tv, dvd, DVD (key_foo), dvdx; KEY_PLAY on dvd, tv.
        StreamCase{"any-button-of-one-remote",
                   {"2037/0", "2037/0"},
                   {"2038/0", "2038/0", "2038/0", "2037/0"}}),
    [](const testing::TestParamInfo<StreamCase>& info) {
      std::string name = info.param.file;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

}  // namespace
