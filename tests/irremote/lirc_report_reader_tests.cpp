// Reading presses from what a daemon sends, lircd's dialect and WinLIRC's: reply blocks
// skipped, hexadecimal repeat counts, names with a suffix, remotes the map leaves out. The
// reader is the one report source of the presses here.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "irremote/lirc/lirc_report_reader.h"
#include "irremote/map/built_in_button_map.h"
#include "irremote/presses/reported_presses.h"

namespace {

// What the stand-in connection gives, one receive each; "lost" for a lost connection.
std::deque<std::string> arriving;

// Serves as the reader's receive function: it hands over one queued chunk per call, 0 when the
// queue is empty and -1 for "lost".
int ReceiveArriving(char* destination, unsigned capacity) {
  if (arriving.empty()) return 0;
  std::string chunk = arriving.front();
  arriving.pop_front();
  if (chunk == "lost") return -1;
  // Keeps the part beyond capacity at the head of the queue for the next call, so a small buffer
  // splits a chunk but does not cut it short.
  if (chunk.size() > capacity) {
    arriving.push_front(chunk.substr(capacity));
    chunk.resize(capacity);
  }
  chunk.copy(destination, chunk.size());
  return static_cast<int>(chunk.size());
}

// The last number of each entry is the line that LastReportTest expects in the binding. KEY_PLAY
// from tv fits both the first entry and the fourth, which takes any button of tv, and gets 2037
// from the first.
const ButtonBinding kTvMap[] = {{"tv", "KEY_PLAY", 2037, 0, 1, 0, 1},
                                {"*", "KEY_PLAY_UP", 2038, 0, 0, 0, 2},
                                {"*", "green", 2044, 0, 0, 0, 3},
                                {"tv", "*", 2016, 0, 0, 0, 4}};

struct ReaderCase {
  const char* name;
  bool builtIn;
  std::vector<std::string> chunks;
  // "keyCode/repeat" of every press read.
  std::vector<std::string> presses;
};

class LircPressReaderTest : public testing::TestWithParam<ReaderCase> {};

// Data is pulled through a chain: ReadReportedPress asks the source for reports, the source calls
// LircNextReport with the reader, and the reader calls ReceiveArriving. The reader has to be reset
// before the source is used, and reader and source are handed on by address, so they live as long
// as the loop.
TEST_P(LircPressReaderTest, ReadsThePressesTheMapLetsThrough) {
  const ReaderCase& readerCase = GetParam();
  const ButtonTable table =
      readerCase.builtIn ? BuiltInButtonTable() : ButtonTable{kTvMap, std::size(kTvMap)};
  arriving.assign(readerCase.chunks.begin(), readerCase.chunks.end());
  LircReportReader reader;
  LircReportReaderReset(&reader, ReceiveArriving);
  const ReportSource source{LircNextReport, &reader};
  ReportedPresses reported;
  ReportedPressesOpen(&reported, &source, 1);
  std::vector<std::string> presses;
  RemotePress press{};
  // Runs once more than there are chunks, so the final round meets an empty queue and must add no
  // press.
  for (size_t round = 0; round <= readerCase.chunks.size(); ++round) {
    LircReportReaderAllowReceives(&reader, 1);
    // Drains every press of the received bytes before the next receive is allowed, since a single
    // chunk can hold as many as six.
    while (ReadReportedPress(&reported, table, &press)) {
      presses.push_back(std::to_string(press.keyCode) + "/" + std::to_string(press.repeat));
    }
  }
  EXPECT_EQ(presses, readerCase.presses);
}

// Held-back reports differ by binding: in the built-in table KEY_PAUSE passes with repeat 00 but
// not with 01, while KEY_VOLUMEUP passes with both, giving 2000/0 and 2000/1. The entry for any
// button still asks for its remote, so KEY_MUTE from dvd gives nothing and from tv gives 2016/0.
// After "lost" the open block is forgotten and the next line counts as a press.
INSTANTIATE_TEST_SUITE_P(
    Dialects, LircPressReaderTest,
    testing::Values(
        ReaderCase{"SighupBlockIsSkipped",
                   true,
                   {"BEGIN\nSIGHUP\nEND\n0000000000000001 00 KEY_PLAY devinput\n"},
                   {"2037/0"}},
        ReaderCase{"PressLikeLinesInsideABlockAreSkipped",
                   true,
                   {"BEGIN\nSIGHUP\n0000000000000001 00 KEY_PLAY r\nEND\n",
                    "0000000000000002 00 KEY_STOP r\n"},
                   {"2038/0"}},
        ReaderCase{"BlockSplitOverReceivesWithCarriageReturns",
                   true,
                   {"BEG", "IN\r\nSIGH", "UP\r\n", "0000000000000001 00 KEY_LEFT r\r\nEN",
                    "D\r\n0000000000000001 01 KEY_LEFT r\r\n"},
                   {"2025/1"}},
        ReaderCase{"HexadecimalRepeatCounts",
                   true,
                   {"0000000000000001 00 Vol+ r\n0000000000000001 09 Vol+ r\n"
                    "0000000000000001 0a Vol+ r\n0000000000000001 0F Vol+ r\n"
                    "0000000000000001 10 Vol+ r\n0000000000000001 ff Vol+ r\n"},
                   {"2000/0", "2000/9", "2000/10", "2000/15", "2000/16", "2000/255"}},
        ReaderCase{"LostConnectionEndsTheBlock",
                   true,
                   {"BEGIN\nSIGHUP\n", "lost", "0000000000000001 00 KEY_PLAY r\n"},
                   {"2037/0"}},
        ReaderCase{"ReleaseSuffixMatchesOnlyWhenMapped",
                   true,
                   {"0000000000000001 00 KEY_PLAY_UP devinput\n"
                    "0000000000000001 00 KEY_PLAY devinput\n"},
                   {"2037/0"}},
        ReaderCase{"RemoteFilterAndMappedSuffix",
                   false,
                   {"0000000000000001 00 KEY_PLAY tv\n0000000000000001 00 KEY_PLAY TV\n"
                    "0000000000000001 00 KEY_PLAY dvd\n0000000000000001 00 KEY_PLAY_UP dvd\n"
                    "0000000000000001 00 GREEN dvd\n0000000000000001 01 green dvd\n"},
                   {"2037/0", "2037/0", "2038/0", "2044/0"}},
        ReaderCase{"AnyButtonEntryKeepsItsRemoteFilter",
                   false,
                   {"0000000000000001 00 KEY_MUTE dvd\n0000000000000001 00 KEY_MUTE tv\n"},
                   {"2016/0"}},
        ReaderCase{"ToggleOfTheBuiltInTablePassesTheFirstReportOnly",
                   true,
                   {"0000000000000001 00 KEY_PAUSE r\n0000000000000001 01 KEY_PAUSE r\n"
                    "0000000000000001 00 KEY_VOLUMEUP r\n"
                    "0000000000000001 01 KEY_VOLUMEUP r\n"},
                   {"2032/0", "2000/0", "2000/1"}}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// What is kept of the last report: the names, the repeat and what the map made of it.
struct LastReportCase {
  const char* name;
  const char* line;
  const char* button;
  bool passed;
  bool hasBinding;
  // Compared only when hasBinding is true; the 0 of the unbound case is a filler.
  unsigned bindingLine;
};

class LastReportTest : public testing::TestWithParam<LastReportCase> {};

TEST_P(LastReportTest, LastReportTellsWhatTheMapMadeOfIt) {
  const LastReportCase& reportCase = GetParam();
  arriving.assign({reportCase.line});
  LircReportReader reader{};
  LircReportReaderReset(&reader, ReceiveArriving);
  LircReportReaderAllowReceives(&reader, 1);
  const ReportSource source{LircNextReport, &reader};
  ReportedPresses reported;
  ReportedPressesOpen(&reported, &source, 1);
  RemotePress press{};
  // The presses themselves do not matter here. The calls make the reader take in the line, and a
  // report that is held back or unbound yields no press but is still recorded in last.
  while (ReadReportedPress(&reported, ButtonTable{kTvMap, std::size(kTvMap)}, &press)) {
  }
  const LastReport& last = reported.last;
  ASSERT_TRUE(last.seen);
  // Compares as a C string, so the kept button name has to end in a NUL, unlike the names in a
  // report, which come with a length.
  EXPECT_STREQ(last.button, reportCase.button);
  EXPECT_EQ(last.passed != 0, reportCase.passed);
  EXPECT_EQ(last.hasBinding != 0, reportCase.hasBinding);
  if (reportCase.hasBinding) {
    EXPECT_EQ(last.binding.line, reportCase.bindingLine);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, LastReportTest,
    testing::Values(LastReportCase{"Passed", "0000000000000001 00 KEY_PLAY tv\n", "KEY_PLAY", true,
                                   true, 1},
                    LastReportCase{"RepeatHeldBack", "0000000000000001 01 green dvd\n", "green",
                                   false, true, 3},
                    LastReportCase{"AnyButtonOfTheRemote", "0000000000000001 00 KEY_MUTE TV\n",
                                   "KEY_MUTE", true, true, 4},
                    LastReportCase{"Unbound", "0000000000000001 00 KEY_PLAY dvd\n", "KEY_PLAY",
                                   false, false, 0}),
    [](const testing::TestParamInfo<LastReportCase>& info) {
      // GoogleTest builds the test's name from this, so each case name must be unique and made of
      // letters, digits or underscores.
      return std::string(info.param.name);
    });

}  // namespace
