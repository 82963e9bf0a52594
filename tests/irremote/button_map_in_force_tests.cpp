// A button map read from a file laid over the built-in table: the buttons it names do what it
// says, every other button keeps its built-in meaning, a remote can be left alone in one line,
// and one line keeps the map to its own entries. Reports go the plugin's whole way: the table
// in force, the lookup with the repeat filter, the press (or none) and the last report.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "irremote/map/button_map_in_force.h"
#include "irremote/map/button_map_parser.h"
#include "irremote/presses/reported_presses.h"
#include "irremote/remote_key_codes.h"

namespace {

// One block for the MCE remote's Blue button and one line that leaves the TV remote alone.
const char kBlueStopsMap[] =
    "begin\n"
    "    prog   = gen_zedo\n"
    "    remote = mceusb\n"
    "    button = KEY_BLUE\n"
    "    config = stop\n"
    "end\n"
    "#!gen_zedo ignore-remote samsung\n";

// Volume on the MCE remote acts only on the first report of a press.
const char kVolumeOnceMap[] =
    "begin\n prog = gen_zedo\n remote = mceusb\n button = KEY_VOLUMEUP\n config = volume-up\nend\n";

// The digit 5 of the MCE remote seeks back instead; its other digits stay built-in.
const char kFiveSeeksBackMap[] =
    "begin\n prog = gen_zedo\n remote = mceusb\n button = KEY_5\n config = seek -10\nend\n";

const char kOwnEntriesOnlyMap[] =
    "begin\n prog = gen_zedo\n remote = mceusb\n button = KEY_BLUE\n config = stop\nend\n"
    "#!gen_zedo no-built-in-buttons\n";

// A report "remote button repeat".
struct ListedReport {
  std::string remote;
  std::string button;
  unsigned long repeat;
};

int NextReport(void* source, RemoteReport* report) {
  auto* waiting = static_cast<std::vector<ListedReport>*>(source);
  if (waiting->empty()) return 0;
  static ListedReport current;
  current = waiting->front();
  waiting->erase(waiting->begin());
  *report = RemoteReport{current.repeat, current.button.data(),
                         static_cast<unsigned>(current.button.size()), current.remote.data(),
                         static_cast<unsigned>(current.remote.size())};
  return 1;
}

void IgnoreMessage(void*, ButtonMapMessageKind, const char*) {}

struct InForceCase {
  const char* name;
  const char* map;
  ListedReport report;
  // What reaches the player, as IR_GetKeyCode gives it (the key code, and the number in the
  // high 16 bits); 0 for none.
  unsigned long keyCode;
  // What the status says of the report: "FUNCTION line N", "FUNCTION built-in", or "none"
  // when no entry binds it; "held back by" before it when a binding names it but holds this
  // repeat back.
  std::string status;
};

void PrintTo(const InForceCase& inForce, std::ostream* out) { *out << inForce.name; }

std::string StatusOf(const LastReport& last) {
  if (!last.hasBinding) return "none";
  std::string text = last.passed ? "" : "held back by ";
  text += std::to_string(last.binding.keyCode);
  return text +
         (last.binding.line == 0 ? " built-in" : " line " + std::to_string(last.binding.line));
}

class ButtonMapInForceTest : public testing::TestWithParam<InForceCase> {};

TEST_P(ButtonMapInForceTest, GivesTheKeyOfTheEntryInForce) {
  const InForceCase& inForce = GetParam();
  auto map = std::make_unique<ButtonMap>();
  ParseButtonMap("map", inForce.map, static_cast<unsigned>(std::strlen(inForce.map)), map.get(),
                 IgnoreMessage, nullptr);
  const ButtonTable table = ButtonMapInForce(map.get());
  std::vector<ListedReport> waiting = {inForce.report};
  const ReportSource source{NextReport, &waiting};
  ReportedPresses presses;
  ReportedPressesOpen(&presses, &source, 1);
  RemotePress press{};
  const unsigned long keyCode = ReadReportedPress(&presses, table, &press)
                                    ? REMOTE_KEY_RESULT(press.keyCode, press.argument)
                                    : 0;
  EXPECT_EQ(keyCode, inForce.keyCode);
  EXPECT_EQ(StatusOf(presses.last), inForce.status);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, ButtonMapInForceTest,
    testing::Values(
        InForceCase{"BlueStops", kBlueStopsMap, {"mceusb", "KEY_BLUE", 0}, 2038, "2038 line 1"},
        InForceCase{"OtherButtonsOfThatRemoteActAsBuiltIn",
                    kBlueStopsMap,
                    {"mceusb", "KEY_PLAY", 0},
                    2037,
                    "2037 built-in"},
        InForceCase{"HeldBuiltInButtonStillSteps",
                    kBlueStopsMap,
                    {"mceusb", "KEY_VOLUMEUP", 3},
                    2000,
                    "2000 built-in"},
        InForceCase{"ReceiverButtonsActAsBuiltIn",
                    kBlueStopsMap,
                    {"mce", "KEY_EPG", 0},
                    1996,
                    "1996 built-in"},
        InForceCase{
            "BlueOfAnotherRemoteIsNotBound", kBlueStopsMap, {"devinput", "KEY_BLUE", 0}, 0, "none"},
        InForceCase{
            "TvRemoteDoesNothing", kBlueStopsMap, {"samsung", "KEY_PLAY", 0}, 0, "0 line 7"},
        InForceCase{"TvRemoteRepeatsDoNothing",
                    kBlueStopsMap,
                    {"SAMSUNG", "KEY_VOLUMEUP", 4},
                    0,
                    "0 line 7"},
        // The map's entry decides every repeat of its button: the built-in stepping entry of
        // KEY_VOLUMEUP does not take the repeats that the map holds back.
        InForceCase{"MapEntryHoldsRepeatsBack",
                    kVolumeOnceMap,
                    {"mceusb", "KEY_VOLUMEUP", 1},
                    0,
                    "held back by 2000 line 1"},
        InForceCase{"MapEntryActsOnThePress",
                    kVolumeOnceMap,
                    {"mceusb", "KEY_VOLUMEUP", 0},
                    2000,
                    "2000 line 1"},
        InForceCase{"SameButtonOfAnotherRemoteStepsAsBuiltIn",
                    kVolumeOnceMap,
                    {"tv", "KEY_VOLUMEUP", 1},
                    2000,
                    "2000 built-in"},
        InForceCase{"OwnEntriesOnlyBindsItsButton",
                    kOwnEntriesOnlyMap,
                    {"mceusb", "KEY_BLUE", 0},
                    2038,
                    "2038 line 1"},
        InForceCase{"OwnEntriesOnlyLeavesTheRestUnbound",
                    kOwnEntriesOnlyMap,
                    {"mceusb", "KEY_PLAY", 0},
                    0,
                    "none"},
        // The digits type a track number, once per press, on any remote: the Linux input
        // names, those of the kernel's numeric pads and the classic ones.
        InForceCase{"DigitKeyTypesItsDigit",
                    kBlueStopsMap,
                    {"devinput", "KEY_7", 0},
                    2109 | 7ul << 16,
                    "2109 built-in"},
        InForceCase{
            "ZeroKeyTypesZero", kBlueStopsMap, {"devinput", "KEY_0", 0}, 2109, "2109 built-in"},
        InForceCase{"NumericPadDigitTypesItsDigit",
                    kBlueStopsMap,
                    {"mceusb", "KEY_NUMERIC_9", 0},
                    2109 | 9ul << 16,
                    "2109 built-in"},
        InForceCase{"ClassicDigitNameTypesItsDigit",
                    kBlueStopsMap,
                    {"hauppauge", "3", 0},
                    2109 | 3ul << 16,
                    "2109 built-in"},
        InForceCase{"HeldDigitTypesOnce",
                    kBlueStopsMap,
                    {"devinput", "KEY_2", 1},
                    0,
                    "held back by 2109 built-in"},
        // The receiver's digits reach the player as keys; the raw input that reaches the
        // library names them by number, which no digit entry matches.
        InForceCase{
            "ReceiverDigitByNumberIsNotBound", kBlueStopsMap, {"mce", "MCE_0x05", 0}, 0, "none"},
        InForceCase{"MapEntryGivesItsNumber",
                    kFiveSeeksBackMap,
                    {"mceusb", "KEY_5", 0},
                    2105 | 10ul << 16,
                    "2105 line 1"},
        InForceCase{"DigitOfAnotherRemoteStaysBuiltIn",
                    kFiveSeeksBackMap,
                    {"tv", "KEY_5", 0},
                    2109 | 5ul << 16,
                    "2109 built-in"},
        InForceCase{"FileWithoutEntriesGivesTheBuiltInTable",
                    "#!gen_zedo no-built-in-buttons\n",
                    {"mceusb", "KEY_PLAY", 0},
                    2037,
                    "2037 built-in"}),
    [](const testing::TestParamInfo<InForceCase>& info) { return std::string(info.param.name); });

// A press that "nothing" binds is taken from the sources without reaching the player, and
// the next press behind it comes in the same poll.
TEST(ButtonMapInForceNothingTest, PressBehindANothingPressComesInTheSamePoll) {
  auto map = std::make_unique<ButtonMap>();
  ParseButtonMap("map", kBlueStopsMap, sizeof kBlueStopsMap - 1, map.get(), IgnoreMessage, nullptr);
  std::vector<ListedReport> waiting = {{"samsung", "KEY_STOP", 0}, {"mceusb", "KEY_PAUSE", 0}};
  const ReportSource source{NextReport, &waiting};
  ReportedPresses presses;
  ReportedPressesOpen(&presses, &source, 1);
  RemotePress press{};
  ASSERT_TRUE(TakeReportedPress(&presses, ButtonMapInForce(map.get()), &press));
  EXPECT_EQ(press.keyCode, 2032u);
  EXPECT_FALSE(TakeReportedPress(&presses, ButtonMapInForce(map.get()), &press));
}

}  // namespace
