// The Media Center receiver's raw input reports as reports of the remote "mce": presses,
// releases, repeats paced by the time of the polls, unknown usages, and the reports that are
// not the receiver's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "irremote/receiver/mce_report_decoder.h"

namespace {

constexpr unsigned kConsumerPage = 0x0C;

// A raw input report arriving, a poll that reads every report due, or the receiver's window
// ending the hold (the device removed, the session locked).
struct DecoderStep {
  unsigned time;
  bool poll;
  std::vector<unsigned char> bytes;
  unsigned usagePage = MCE_USAGE_PAGE;
  unsigned usage = MCE_USAGE;
  bool endHold = false;
};

DecoderStep Arrives(unsigned time, std::vector<unsigned char> bytes) {
  return {time, false, std::move(bytes)};
}
DecoderStep HoldEnded(unsigned time) {
  DecoderStep step{time, false, {}};
  step.endHold = true;
  return step;
}
DecoderStep Pressed(unsigned time, unsigned char button) { return Arrives(time, {2, button}); }
DecoderStep Released(unsigned time) { return Arrives(time, {2, 0}); }
DecoderStep Polled(unsigned time) { return {time, true, {}}; }

struct DecoderCase {
  const char* name;
  std::vector<DecoderStep> steps;
  // What each poll reads, "BUTTON/repeat" separated by spaces; "ignored" for a report that the
  // decoder refuses, at its place among the polls.
  std::vector<std::string> read;
};

class MceReportDecoderTest : public testing::TestWithParam<DecoderCase> {};

TEST_P(MceReportDecoderTest, ReadsTheReportsOfTheRemote) {
  MceReportDecoder decoder;
  MceDecoderReset(&decoder);
  std::vector<std::string> read;
  for (const DecoderStep& step : GetParam().steps) {
    if (step.endHold) {
      MceDecoderEndHold(&decoder);
      continue;
    }
    if (!step.poll) {
      if (!MceDecoderTakeReport(&decoder, step.usagePage, step.usage, step.bytes.data(),
                                static_cast<unsigned>(step.bytes.size()), step.time)) {
        read.push_back("ignored");
      }
      continue;
    }
    std::string reports;
    RemoteReport report{};
    while (MceDecoderNextReport(&decoder, step.time, &report)) {
      EXPECT_EQ(std::string(report.remote, report.remoteLength), "mce");
      if (!reports.empty()) reports += " ";
      reports +=
          std::string(report.button, report.buttonLength) + "/" + std::to_string(report.repeat);
    }
    read.push_back(reports);
  }
  EXPECT_EQ(read, GetParam().read);
}

DecoderStep OnPage(DecoderStep step, unsigned usagePage, unsigned usage) {
  step.usagePage = usagePage;
  step.usage = usage;
  return step;
}

// A report of the consumer-page collection: ID 1, a 16-bit usage, low byte first.
DecoderStep Consumer(unsigned time, unsigned char low, unsigned char high) {
  return OnPage(Arrives(time, {1, low, high}), kConsumerPage, 0x01);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, MceReportDecoderTest,
    testing::Values(
        DecoderCase{"PressThenRelease",
                    {Pressed(0, 0x26), Polled(10), Released(100), Polled(5000)},
                    {"KEY_EPG/0", ""}},
        DecoderCase{"PressAndReleaseBetweenTwoPolls",
                    {Polled(0), Pressed(5, 0x0F), Released(30), Polled(33), Polled(2000)},
                    {"", "KEY_INFO/0", ""}},
        // First repeat 500 ms after the press, then one every 125 ms, each counted once.
        DecoderCase{"HeldButtonRepeatsAtTheLinuxPace",
                    {Pressed(1000, 0x5B), Polled(1010), Polled(1499), Polled(1500), Polled(1624),
                     Polled(1625), Polled(2000), Polled(2000), Released(2010), Polled(4000)},
                    {"KEY_RED/0", "", "KEY_RED/1", "", "KEY_RED/2", "KEY_RED/3 KEY_RED/4 KEY_RED/5",
                     "", ""}},
        DecoderCase{"PollLateAfterThePressGivesThePressThenTheRepeatsDue",
                    {Pressed(0, 0x46), Polled(700)},
                    {"KEY_TV/0 KEY_TV/1 KEY_TV/2"}},
        DecoderCase{"ClockThatWrapsAround",
                    {Pressed(0xFFFFFF00u, 0x47), Polled(0xFFFFFF00u + 10), Polled(444)},
                    {"KEY_AUDIO/0", "KEY_AUDIO/1 KEY_AUDIO/2"}},
        DecoderCase{"AnotherButtonWhileOneIsHeldTakesOver",
                    {Pressed(0, 0x26), Pressed(300, 0x0F), Polled(310), Polled(799), Polled(800)},
                    {"KEY_EPG/0 KEY_INFO/0", "", "KEY_INFO/1"}},
        DecoderCase{"SameButtonReportedAgainWhileHeldIsNoNewPress",
                    {Pressed(0, 0x26), Pressed(200, 0x26), Polled(210), Polled(500)},
                    {"KEY_EPG/0", "KEY_EPG/1"}},
        DecoderCase{"PressedAgainAfterItsRelease",
                    {Pressed(0, 0x26), Released(100), Pressed(150, 0x26), Polled(160), Polled(649),
                     Polled(650)},
                    {"KEY_EPG/0 KEY_EPG/0", "", "KEY_EPG/1"}},
        DecoderCase{"UsagesWithoutANameAreNamedByNumber",
                    {Pressed(0, 0x16), Pressed(1, 0x4B), Pressed(2, 0xFF), Pressed(3, 0x0A),
                     Released(4), Polled(5)},
                    {"MCE_0x16/0 MCE_0x4B/0 MCE_0xFF/0 MCE_0x0A/0"}},
        DecoderCase{"NamesOfTheRawInputOnlyButtons",
                    {Pressed(0, 0x24), Pressed(1, 0x48), Pressed(2, 0x49), Pressed(3, 0x4A),
                     Pressed(4, 0x5A), Pressed(5, 0x5E), Pressed(6, 0x0D), Released(7), Polled(8)},
                    {"KEY_DVD/0 KEY_PVR/0 KEY_CAMERA/0 KEY_VIDEO/0 KEY_SUBTITLE/0 KEY_BLUE/0 "
                     "KEY_MEDIA/0"}},
        // A release with the wrong ID or length does not release: the button goes on repeating.
        DecoderCase{"ReportsOfAnotherIdOrLengthAreIgnored",
                    {Pressed(0, 0x26), Arrives(1, {1, 0}), Arrives(2, {2, 0, 0}), Arrives(3, {2}),
                     Arrives(4, {3, 0x0F}), Polled(500)},
                    {"ignored", "ignored", "ignored", "ignored", "KEY_EPG/0 KEY_EPG/1"}},
        // Guide and Details come on the consumer page, as the same buttons; its release
        // ends them.
        DecoderCase{"GuideAndDetailsOnTheConsumerPage",
                    {Consumer(0, 0x8D, 0x00), Polled(10), Consumer(100, 0, 0), Polled(700),
                     Consumer(800, 0x09, 0x02), Polled(810), Polled(1300), Consumer(1310, 0, 0),
                     Polled(2000)},
                    {"KEY_EPG/0", "", "KEY_INFO/0", "KEY_INFO/1", ""}},
        // On the consumer page too, a report of the right length with another ID is not the
        // receiver's: no press, and no release of the held Guide.
        DecoderCase{
            "ConsumerReportsOfAnotherIdAreIgnored",
            {Consumer(0, 0x8D, 0x00), OnPage(Arrives(1, {2, 0x09, 0x02}), kConsumerPage, 0x01),
             OnPage(Arrives(2, {2, 0, 0}), kConsumerPage, 0x01), Polled(500)},
            {"ignored", "ignored", "KEY_EPG/0 KEY_EPG/1"}},
        // Every other consumer button also reaches the player as WM_APPCOMMAND: play/pause,
        // next, volume up are left alone, and a consumer release does not end a vendor press.
        DecoderCase{"OtherConsumerReportsAreIgnored",
                    {Consumer(0, 0xCD, 0x00), Consumer(1, 0xB5, 0x00), Consumer(2, 0xE9, 0x00),
                     OnPage(Pressed(3, 0x8D), kConsumerPage, 0x01), Pressed(10, 0x46),
                     Consumer(20, 0, 0), Polled(510)},
                    {"ignored", "ignored", "ignored", "ignored", "ignored", "KEY_TV/0 KEY_TV/1"}},
        DecoderCase{"AnotherUsageOfTheVendorPageIsIgnored",
                    {OnPage(Pressed(0, 0x26), MCE_USAGE_PAGE, 0x89), Polled(10)},
                    {"ignored", ""}},
        // Without a release report: the receiver removed or the session locked ends the
        // repeats; a press that waits is still read, and the next press repeats again.
        DecoderCase{
            "EndedHoldStopsTheRepeats",
            {Pressed(0, 0x5B), Polled(10), Polled(500), HoldEnded(510), Polled(1000),
             Pressed(1100, 0x5C), HoldEnded(1110), Polled(1120), Pressed(1200, 0x5B), Polled(1700)},
            {"KEY_RED/0", "KEY_RED/1", "", "KEY_GREEN/0", "KEY_RED/0 KEY_RED/1"}},
        // A poll more than 2 s after the one before (the machine slept; the tick count went
        // on) ends the hold; 2 s exactly does not.
        DecoderCase{"PollLongAfterTheOneBeforeEndsTheHold",
                    {Pressed(0, 0x5B), Polled(10), Polled(2010), Polled(4011), Polled(9000)},
                    {"KEY_RED/0",
                     "KEY_RED/1 KEY_RED/2 KEY_RED/3 KEY_RED/4 KEY_RED/5 KEY_RED/6 "
                     "KEY_RED/7 KEY_RED/8 KEY_RED/9 KEY_RED/10 KEY_RED/11 KEY_RED/12 KEY_RED/13",
                     "", ""}},
        DecoderCase{"PressLongAfterTheLastPollRepeats",
                    {Polled(0), Pressed(5000, 0x5B), Polled(5010), Polled(5500)},
                    {"", "KEY_RED/0", "KEY_RED/1"}},
        DecoderCase{"PressesBeyondTheWaitingRoomAreDropped",
                    {Pressed(0, 0x46), Pressed(1, 0x47), Pressed(2, 0x48), Pressed(3, 0x49),
                     Pressed(4, 0x4A), Pressed(5, 0x5B), Pressed(6, 0x5C), Pressed(7, 0x5D),
                     Pressed(8, 0x5E), Released(9), Polled(10)},
                    {"KEY_TV/0 KEY_AUDIO/0 KEY_PVR/0 KEY_CAMERA/0 KEY_VIDEO/0 KEY_RED/0 "
                     "KEY_GREEN/0 KEY_YELLOW/0"}}),
    [](const testing::TestParamInfo<DecoderCase>& info) { return std::string(info.param.name); });

}  // namespace
