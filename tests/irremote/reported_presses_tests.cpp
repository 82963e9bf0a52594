// Reports of both sources, the LIRC server's and the Media Center receiver's, turned into key
// codes by one path: the button map, its repeat filter, the coalescing of waiting repeats and
// the last report kept for the status.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "irremote/map/built_in_button_map.h"
#include "irremote/presses/reported_presses.h"
#include "irremote/receiver/mce_report_decoder.h"

namespace {

// A source that gives reports written as "remote button repeat", as a LIRC server would.
struct ListedReports {
  std::deque<std::string> waiting;
  std::string current;
  std::string remote;
  std::string button;
};

int NextListedReport(void* source, RemoteReport* report) {
  auto* listed = static_cast<ListedReports*>(source);
  if (listed->waiting.empty()) return 0;
  const std::string line = listed->waiting.front();
  listed->waiting.pop_front();
  const size_t space = line.find(' ');
  const size_t secondSpace = line.find(' ', space + 1);
  listed->remote = line.substr(0, space);
  listed->button = line.substr(space + 1, secondSpace - space - 1);
  *report = RemoteReport{std::stoul(line.substr(secondSpace + 1)), listed->button.data(),
                         static_cast<unsigned>(listed->button.size()), listed->remote.data(),
                         static_cast<unsigned>(listed->remote.size())};
  return 1;
}

// The decoder as a source, read at the time of the poll under way.
struct TimedDecoder {
  MceReportDecoder decoder;
  unsigned now;
};

int NextDecodedReport(void* source, RemoteReport* report) {
  auto* timed = static_cast<TimedDecoder*>(source);
  return MceDecoderNextReport(&timed->decoder, timed->now, report);
}

// What happens at a time: the receiver's button (0: released) or a listed report arrives, the
// player polls as often as it gets a key or once, or a setup learns as long as reports come.
struct PressStep {
  unsigned time;
  enum { kReceiver, kListed, kPoll, kPollOnce, kLearn } kind;
  unsigned usage = 0;
  std::string listed = "";
};

PressStep Receiver(unsigned time, unsigned usage) { return {time, PressStep::kReceiver, usage}; }
PressStep Listed(unsigned time, std::string line) {
  return {time, PressStep::kListed, 0, std::move(line)};
}
PressStep Poll(unsigned time) { return {time, PressStep::kPoll}; }
PressStep PollOnce(unsigned time) { return {time, PressStep::kPollOnce}; }
PressStep Learn(unsigned time) { return {time, PressStep::kLearn}; }

// A user's map: the receiver's blue button plays, the server's blue button stops.
const ButtonBinding kBlueMap[] = {{"mce", "KEY_BLUE", 2037, 0, 0, 0, 1},
                                  {"lirc", "KEY_BLUE", 2038, 0, 0, 0, 2},
                                  {"mce", "KEY_YELLOW", 2000, 0, 2, 1, 3}};

struct PressCase {
  const char* name;
  bool builtIn;
  std::vector<PressStep> steps;
  // "keyCode/repeat" of each key a poll gets, separated by spaces; for learning,
  // "remote/button/repeat" of each report learned.
  std::vector<std::string> keys;
};

std::string Joined(const std::string& got, const std::string& more) {
  return got.empty() ? more : got + " " + more;
}

std::string Learned(ReportedPresses& presses, ButtonTable table) {
  std::string got;
  RemoteReport report{};
  while (TakeLearnedReport(&presses, table, &report)) {
    got = Joined(got, std::string(report.remote, report.remoteLength) + "/" +
                          std::string(report.button, report.buttonLength) + "/" +
                          std::to_string(report.repeat));
  }
  return got;
}

class ReportedPressesTest : public testing::TestWithParam<PressCase> {};

TEST_P(ReportedPressesTest, GivesTheKeysTheMapBinds) {
  const PressCase& pressCase = GetParam();
  const ButtonTable table =
      pressCase.builtIn ? BuiltInButtonTable() : ButtonTable{kBlueMap, std::size(kBlueMap)};
  ListedReports listed;
  TimedDecoder timed{};
  MceDecoderReset(&timed.decoder);
  const ReportSource sources[] = {{NextListedReport, &listed}, {NextDecodedReport, &timed}};
  ReportedPresses presses;
  ReportedPressesOpen(&presses, sources, 2);
  std::vector<std::string> keys;
  for (const PressStep& step : pressCase.steps) {
    const unsigned char report[] = {2, static_cast<unsigned char>(step.usage)};
    if (step.kind == PressStep::kReceiver) {
      MceDecoderTakeReport(&timed.decoder, MCE_USAGE_PAGE, MCE_USAGE, report, 2, step.time);
    } else if (step.kind == PressStep::kListed) {
      listed.waiting.push_back(step.listed);
    } else if (step.kind == PressStep::kLearn) {
      timed.now = step.time;
      keys.push_back(Learned(presses, table));
    } else {
      timed.now = step.time;
      std::string got;
      RemotePress press{};
      while ((got.empty() || step.kind == PressStep::kPoll) &&
             TakeReportedPress(&presses, table, &press)) {
        got = Joined(got, std::to_string(press.keyCode) + "/" + std::to_string(press.repeat));
      }
      keys.push_back(got);
    }
  }
  EXPECT_EQ(keys, pressCase.keys);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ReportedPressesTest,
    testing::Values(
        // Guide switches the visualization once however long it is held; Details full size.
        PressCase{"SwitchesOfTheBuiltInTableActOncePerPress",
                  true,
                  {Receiver(0, 0x26), Poll(10), Poll(2000), Receiver(2100, 0), Receiver(2200, 0x0F),
                   Poll(2210), Poll(4000)},
                  {"1996/0", "", "2044/0", ""}},
        // Red and green step through the visualizations at every repeat; the repeats that wait
        // at a late poll are taken together as the newest.
        PressCase{"SteppingButtonsRepeatAndWaitingRepeatsAreTakenTogether",
                  true,
                  {Receiver(0, 0x5B), Poll(10), Poll(500), Poll(2000), Receiver(2010, 0x5C),
                   Poll(2020), Receiver(2030, 0), Poll(3000)},
                  {"2025/0", "2025/1", "2025/13", "2040/0", ""}},
        PressCase{"ButtonsThatNoEntryBindsDoNothing",
                  true,
                  {Receiver(0, 0x16), Receiver(1, 0x4B), Receiver(2, 0), Poll(10)},
                  {""}},
        PressCase{"BothSourcesFeedTheSamePollsInTheirOrder",
                  true,
                  {Receiver(0, 0x26), Listed(1, "devinput KEY_PLAY 0"), Receiver(2, 0), Poll(10),
                   Listed(20, "devinput KEY_VOLUMEUP 0"), Poll(30)},
                  {"2037/0 1996/0", "2000/0"}},
        // A map tells the receiver's buttons from the server's by the remote's name, and its
        // repeat and delay apply to the receiver's repeats as to the server's.
        PressCase{"MapEntriesForTheRemoteMce",
                  false,
                  {Receiver(0, 0x5E), Listed(1, "lirc KEY_BLUE 0"), Receiver(2, 0), Poll(10),
                   Receiver(100, 0x5D), Poll(110), Poll(600), Poll(725), Poll(850), Poll(975)},
                  {"2038/0 2037/0", "2000/0", "", "2000/2", "", "2000/4"}},
        // Learning takes every report, bound or not, repeats too; the repeats of a button held
        // when learning ends reach no poll until a new press.
        PressCase{
            "LearningTakesEveryReportAndLeavesNoHeldButton",
            true,
            {Listed(0, "devinput KEY_VOLUMEUP 0"), Listed(1, "devinput KEY_POWER 0"),
             Listed(2, "devinput KEY_VOLUMEUP 1"), Learn(10), Listed(20, "devinput KEY_VOLUMEUP 2"),
             Poll(30), Listed(40, "devinput KEY_VOLUMEUP 0"), Listed(41, "devinput KEY_VOLUMEUP 1"),
             PollOnce(50), PollOnce(51)},
            {"devinput/KEY_VOLUMEUP/0 devinput/KEY_POWER/0 devinput/KEY_VOLUMEUP/1", "", "2000/0",
             "2000/1"}},
        PressCase{"LearningLeavesNoHeldReceiverButton",
                  true,
                  {Receiver(0, 0x5B), Learn(10), Learn(500), Poll(600), Receiver(700, 0),
                   Receiver(800, 0x5B), Poll(810)},
                  {"mce/KEY_RED/0", "mce/KEY_RED/1", "", "2025/0"}},
        // The press that coalescing held back behind a repeat is not given after learning.
        PressCase{
            "LearningDropsThePressHeldBackBehindARepeat",
            true,
            {Listed(0, "devinput KEY_VOLUMEUP 0"), Listed(1, "devinput KEY_VOLUMEUP 1"),
             Listed(2, "devinput KEY_STOP 0"), PollOnce(10), PollOnce(11), Learn(20), Poll(30)},
            {"2000/0", "2000/1", "", ""}}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// The receiver's last button is kept like any other, for the status and "Copy as lircrc".
TEST(ReportedPressesLastReportTest, ReceiverButtonIsTheLastReport) {
  TimedDecoder timed{};
  MceDecoderReset(&timed.decoder);
  const ReportSource source{NextDecodedReport, &timed};
  ReportedPresses presses;
  ReportedPressesOpen(&presses, &source, 1);
  const unsigned char guide[] = {2, 0x26};
  MceDecoderTakeReport(&timed.decoder, MCE_USAGE_PAGE, MCE_USAGE, guide, 2, 0);
  timed.now = 600;
  RemotePress press{};
  while (TakeReportedPress(&presses, BuiltInButtonTable(), &press)) {
  }
  const LastReport& last = presses.last;
  ASSERT_TRUE(last.seen);
  EXPECT_STREQ(last.remote, "mce");
  EXPECT_STREQ(last.button, "KEY_EPG");
  EXPECT_EQ(last.repeat, 1u);
  EXPECT_FALSE(last.passed);
  ASSERT_TRUE(last.hasBinding);
  EXPECT_EQ(last.binding.keyCode, 1996);
}

}  // namespace
