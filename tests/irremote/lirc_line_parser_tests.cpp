/*
 * Parses single lines of the form code, repeat count, button, remote, and looks the button up in
 * the built-in table to get a key code. LircParseLine splits the line into a RemoteReport, and
 * FindButtonBinding turns that report into a binding. Some tests go through both steps and compare
 * key codes; others look at the report alone, to see that a bad line leaves it untouched or that
 * the given length is respected.
 */
#include <gtest/gtest.h>

#include <string>

#include "irremote/lirc/lirc_line_parser.h"
#include "irremote/map/built_in_button_map.h"
#include "irremote/map/button_lookup.h"

namespace {

using namespace std::string_literals;

struct ButtonCase {
  const char* button;
  unsigned short keyCode;
};

class LircButtonNameTest : public testing::TestWithParam<ButtonCase> {};

// The key code that the built-in table gives the report of report.
unsigned short KeyOfReport(const RemoteReport& report) {
  // The names go in with their lengths because they need not end in a NUL: the report may hold a
  // name that is followed by the rest of the line.
  const ButtonBinding* binding =
      FindButtonBinding(BuiltInButtonTable(), report.remote, report.remoteLength, report.button,
                        report.buttonLength, report.repeat);
  return binding != nullptr ? binding->keyCode : 0;
}

// Gives 0 both for a line the parser refuses and for a button without a binding, so a test that
// expects 0 does not tell the two apart.
unsigned short KeyOfLine(const std::string& line) {
  RemoteReport report{};
  return LircParseLine(line.data(), static_cast<unsigned>(line.size()), &report)
             ? KeyOfReport(report)
             : 0;
}

TEST_P(LircButtonNameTest, ReportsTheKeyCodeOfTheButton) {
  const std::string line = std::string("000000000000a1b2 00 ") + GetParam().button + " remote";
  EXPECT_EQ(KeyOfLine(line), GetParam().keyCode) << line;
}

// These names and the ones of the next table lead to the same key codes: KEY_PLAY and Play both
// give 2037, KEY_NEXT and SkipForward both 2014.
INSTANTIATE_TEST_SUITE_P(
    DevinputNames, LircButtonNameTest,
    testing::Values(ButtonCase{"KEY_PLAY", 2037}, ButtonCase{"KEY_PAUSE", 2032},
                    ButtonCase{"KEY_STOP", 2038}, ButtonCase{"KEY_REWIND", 2034},
                    ButtonCase{"KEY_FASTFORWARD", 2036}, ButtonCase{"KEY_NEXT", 2014},
                    ButtonCase{"KEY_PREVIOUS", 2020}, ButtonCase{"KEY_CHANNELUP", 2017},
                    ButtonCase{"KEY_CHANNELDOWN", 2016}, ButtonCase{"KEY_VOLUMEUP", 2000},
                    ButtonCase{"KEY_VOLUMEDOWN", 2001}, ButtonCase{"KEY_OK", 2021},
                    ButtonCase{"KEY_LEFT", 2025}, ButtonCase{"KEY_RIGHT", 2040},
                    ButtonCase{"KEY_MENU", 1996}, ButtonCase{"KEY_ZOOM", 2044},
                    ButtonCase{"KEY_MUTE", 2103}));

INSTANTIATE_TEST_SUITE_P(
    HauppaugeNames, LircButtonNameTest,
    testing::Values(ButtonCase{"Play", 2037}, ButtonCase{"Pause", 2032}, ButtonCase{"Stop", 2038},
                    ButtonCase{"Rewind", 2034}, ButtonCase{"Forward", 2036},
                    ButtonCase{"SkipForward", 2014}, ButtonCase{"Replay/SkipBackward", 2020},
                    ButtonCase{"Ch+", 2017}, ButtonCase{"Ch-", 2016}, ButtonCase{"Vol+", 2000},
                    ButtonCase{"Vol-", 2001}, ButtonCase{"OK", 2021}, ButtonCase{"Left", 2025},
                    ButtonCase{"Right", 2040}, ButtonCase{"Menu/i", 1996},
                    ButtonCase{"Mute", 2103}));

// Upper and lower case do not matter in either set of names.
INSTANTIATE_TEST_SUITE_P(NamesWithOtherCase, LircButtonNameTest,
                         testing::Values(ButtonCase{"key_play", 2037}, ButtonCase{"VOL+", 2000},
                                         ButtonCase{"ok", 2021}, ButtonCase{"MENU/I", 1996},
                                         ButtonCase{"MUTE", 2103}));

// Only a whole name matches: KEY_PLA is a beginning of KEY_PLAY and KEY_PLAYX goes on after it,
// and neither finds its binding.
INSTANTIATE_TEST_SUITE_P(UnknownNames, LircButtonNameTest,
                         testing::Values(ButtonCase{"KEY_POWER", 0}, ButtonCase{"KEY_PLAYX", 0},
                                         ButtonCase{"KEY_PLA", 0}, ButtonCase{"KEY_", 0},
                                         ButtonCase{"10", 0}, ButtonCase{"Vol", 0},
                                         ButtonCase{"Power", 0}, ButtonCase{"KEY_MUTED", 0}));

class LircMalformedLineTest : public testing::TestWithParam<std::string> {};

TEST_P(LircMalformedLineTest, IsIgnored) {
  // Filled with marks beforehand, so that the checks below show a refused line writes nothing into
  // the report, not even the fields that were read before the error.
  RemoteReport report{77, "b", 1, "r", 1};
  const std::string& line = GetParam();
  EXPECT_EQ(LircParseLine(line.data(), static_cast<unsigned>(line.size()), &report), 0) << line;
  EXPECT_EQ(report.repeat, 77u);
  EXPECT_STREQ(report.button, "b");
  EXPECT_STREQ(report.remote, "r");
}

// Exactly four fields are needed, the first two hexadecimal. The 17-digit code and the 9-digit
// repeat count are each one digit longer than the longest that the press lines below show
// accepted. A sign is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Lines, LircMalformedLineTest,
    testing::Values(""s, "   "s, "BEGIN"s, "SIGHUP"s, "END"s, "0000000000000001 00 KEY_PLAY"s,
                    "0000000000000001 00 KEY_PLAY remote extra"s, "KEY_PLAY 00 0001 remote"s,
                    "000000000000000g 00 KEY_PLAY remote"s, "0000000000000001 0x KEY_PLAY remote"s,
                    "00000000000000001 00 KEY_PLAY remote"s,
                    "0000000000000001 123456789 KEY_PLAY r"s,
                    "0000000000000001 -1 KEY_PLAY remote"s));

// A NUL inside a name makes it a name that no button has.
TEST(LircParseLineTest, ANulInsideANameMatchesNoButton) {
  // The first line is the control without a NUL. The s suffix keeps the NUL in the string; a plain
  // literal turned into a std::string would end there.
  EXPECT_EQ(KeyOfLine("0000000000000001 00 KEY_PLAY r"s), 2037);
  EXPECT_EQ(KeyOfLine("0000000000000001 00 KEY_PLAY\0 r"s), 0);
  EXPECT_EQ(KeyOfLine("0000000000000001 00 KEY_\0PLAY r"s), 0);
}

struct PressCase {
  const char* line;
  unsigned short keyCode;
  unsigned long repeat;
};

class LircPressLineTest : public testing::TestWithParam<PressCase> {};

TEST_P(LircPressLineTest, GivesKeyAndRepeatCount) {
  RemoteReport report{};
  const std::string line = GetParam().line;
  ASSERT_EQ(LircParseLine(line.data(), static_cast<unsigned>(line.size()), &report), 1) << line;
  EXPECT_EQ(KeyOfReport(report), GetParam().keyCode);
  EXPECT_EQ(report.repeat, GetParam().repeat);
}

// The repeat count is hexadecimal: 0a gives 10 and ff gives 255, up to the eight digits of
// FFFFFFFF. The code may be as short as one digit, fields may be parted by several blanks or a
// tab, and blanks around the line or a carriage return at its end are not part of the remote's
// name.
INSTANTIATE_TEST_SUITE_P(
    Lines, LircPressLineTest,
    testing::Values(PressCase{"0000000000000001 00 KEY_PLAY devinput", 2037, 0},
                    PressCase{"0000000000000001 0a KEY_VOLUMEUP devinput", 2000, 10},
                    PressCase{"1 ff KEY_NEXT r", 2014, 255},
                    PressCase{"00000000000017b5 FFFFFFFF Vol+ Hauppauge_350", 2000, 0xFFFFFFFFul},
                    PressCase{"0000000000000001 00 KEY_OK devinput\r", 2021, 0},
                    PressCase{"  0000000000000001\t01  KEY_LEFT   devinput  ", 2025, 1}));

// The parser reads only the given length: what follows in memory is not part of the line.
TEST(LircParseLineTest, ReadsOnlyTheGivenLength) {
  const std::string text = "0000000000000001 00 KEY_PLAY r extra";
  RemoteReport report{};
  // The first 30 characters end right after "r", so " extra" is not seen as a fifth field. The
  // first 28 end after KEY_PLAY, which leaves no remote, and the line is refused.
  ASSERT_EQ(LircParseLine(text.data(), 30, &report), 1);
  EXPECT_EQ(std::string(report.button, report.buttonLength), "KEY_PLAY");
  EXPECT_EQ(std::string(report.remote, report.remoteLength), "r");
  EXPECT_EQ(LircParseLine(text.data(), 28, &report), 0);
}

}  // namespace
