// Reading presses from what a daemon sends, lircd's dialect and WinLIRC's: reply blocks
// skipped, hexadecimal repeat counts, names with a suffix, remotes the map leaves out.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "irremote/built_in_button_map.h"
#include "irremote/lirc_press_reader.h"

namespace {

// What the stand-in connection gives, one receive each; "lost" for a lost connection.
std::deque<std::string> arriving;

// Follows the contract of a receive that does not wait: the number of bytes copied, 0 when nothing
// has arrived, -1 when the connection is lost.
int ReceiveArriving(char* destination, unsigned capacity) {
  if (arriving.empty()) return 0;
  std::string chunk = arriving.front();
  arriving.pop_front();
  if (chunk == "lost") return -1;
  // What does not fit goes back to the front of the queue, so the next receive carries on where
  // this one stopped and no byte is lost or reordered.
  if (chunk.size() > capacity) {
    arriving.push_front(chunk.substr(capacity));
    chunk.resize(capacity);
  }
  chunk.copy(destination, chunk.size());
  return static_cast<int>(chunk.size());
}

// "*" stands for every remote, while the KEY_PLAY entry lets only "tv" through.
const ButtonBinding kTvMap[] = {
    {"tv", "KEY_PLAY", 2037, 1, 0}, {"*", "KEY_PLAY_UP", 2038, 0, 0}, {"*", "green", 2044, 0, 0}};

struct ReaderCase {
  const char* name;
  bool builtIn;
  std::vector<std::string> chunks;
  // "keyCode/repeat" of every press read.
  std::vector<std::string> presses;
};

class LircPressReaderTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(LircPressReaderTest, ReadsThePressesTheMapLetsThrough) {
  const ReaderCase& readerCase = GetParam();
  const ButtonTable table =
      readerCase.builtIn ? BuiltInButtonTable() : ButtonTable{kTvMap, std::size(kTvMap)};
  // The queue is shared by all cases, so assigning it also clears whatever an earlier case left
  // behind.
  arriving.assign(readerCase.chunks.begin(), readerCase.chunks.end());
  LircPressReader reader;
  LircPressReaderReset(&reader);
  std::vector<std::string> presses;
  RemotePress press{};
  // One round for each chunk and one more with nothing left to arrive, which would show a press
  // that came late or twice.
  for (size_t round = 0; round <= readerCase.chunks.size(); ++round) {
    LircPressReaderAllowReceives(&reader, 1);
    // One chunk may hold several presses, so reading goes on until none is left before the next
    // receive is allowed.
    while (LircReadPress(&reader, table, ReceiveArriving, &press)) {
      presses.push_back(std::to_string(press.keyCode) + "/" + std::to_string(press.repeat));
    }
  }
  EXPECT_EQ(presses, readerCase.presses);
}

// In the block split over receives, the KEY_OK with repeat 00 comes before END and is skipped, so
// only 2021/1 remains. A lost connection must end an open block, or the press after it would be
// skipped while waiting for an END that never comes. In the last case six lines give four presses:
// TV matches tv and GREEN matches green, but KEY_PLAY from dvd has no entry, and green with repeat
// 01 is held back although its first report passes.
INSTANTIATE_TEST_SUITE_P(
    Dialects, LircPressReaderTest,
    testing::Values(ReaderCase{"SighupBlockIsSkipped",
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
                               {"BEG", "IN\r\nSIGH", "UP\r\n", "0000000000000001 00 KEY_OK r\r\nEN",
                                "D\r\n0000000000000001 01 KEY_OK r\r\n"},
                               {"2021/1"}},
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
                    ReaderCase{
                        "RemoteFilterAndMappedSuffix",
                        false,
                        {"0000000000000001 00 KEY_PLAY tv\n0000000000000001 00 KEY_PLAY TV\n"
                         "0000000000000001 00 KEY_PLAY dvd\n0000000000000001 00 KEY_PLAY_UP dvd\n"
                         "0000000000000001 00 GREEN dvd\n0000000000000001 01 green dvd\n"},
                        {"2037/0", "2037/0", "2038/0", "2044/0"}}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

}  // namespace
