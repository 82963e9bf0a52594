// The setup's model: the functions in plain words, the key codes that Try performs, and the
// bindings with the user's changes.
#include <gtest/gtest.h>

#include "irremote/map/button_functions.h"
#include "irremote/remote_key_codes.h"
#include "plugin/setup/setup_bindings.h"
#include "plugin/setup/setup_functions.h"

namespace {

struct WordsCase {
  const char* config;
  const wchar_t* words;
};

TEST(SetupFunctionsTest, ConfigValuesInPlainWords) {
  const WordsCase cases[] = {
      {"seek -10", L"Seek back 10 seconds"},
      {"seek +5", L"Seek forward 5 seconds"},
      {"SEEK  -1", L"Seek back 1 seconds"},
      {"next", L"Next track"},
      {"next 3", L"Next 3 tracks"},
      {"volume 40", L"Set the volume to 40 percent"},
      {"volume-up 5", L"Volume up 5 percent"},
      {"play", L"Play"},
      {"Play", L"Play"},
      {"digit 7", L"Type the digit 7"},
      {"command 40047", L"Player command 40047"},
      {"nothing", L"Nothing"},
      {"dance", L"dance"},
      {"seek 10", L"seek 10"},
  };
  for (const WordsCase& test : cases) {
    EXPECT_EQ(DescribeConfig(test.config), test.words) << test.config;
  }
}

TEST(SetupFunctionsTest, RepeatPoliciesInPlainWords) {
  EXPECT_EQ(DescribeRepeat(0, 0), L"Once per press");
  EXPECT_EQ(DescribeRepeat(0, 4), L"Once per press");
  EXPECT_EQ(DescribeRepeat(1, 0), L"At every repeat");
  EXPECT_EQ(DescribeRepeat(1, 2), L"At every repeat after 2");
  EXPECT_EQ(DescribeRepeat(2, 3), L"Every 2nd repeat after 3");
  EXPECT_EQ(DescribeRepeat(3, 0), L"Every 3rd repeat");
  EXPECT_EQ(DescribeRepeat(11, 0), L"Every 11th repeat");
  EXPECT_EQ(DescribeRepeat(21, 0), L"Every 21st repeat");
  EXPECT_EQ(DescribeRepeat(112, 0), L"Every 112th repeat");
}

// Every entry of the list round-trips through its config value, with a number in its range
// where it takes one, and gives the key code that the button map's reader gives.
TEST(SetupFunctionsTest, EveryEntryRoundTripsAndGivesItsKeyCode) {
  for (size_t index = 0; index < SetupFunctionCount(); ++index) {
    const SetupFunction& function = *SetupFunctionAt(index);
    const uint32_t inRange = std::string(function.name) == "command" ? 40001 : 9;
    const std::optional<uint32_t> number =
        NumberUseOf(function) == NumberUse::kNone ? std::nullopt : std::optional<uint32_t>(inRange);
    const std::string config = ConfigOf(function, number);
    const std::optional<ChosenFunction> chosen = ChosenFunctionOf(config);
    ASSERT_TRUE(chosen) << config;
    EXPECT_EQ(chosen->index, index) << config;
    EXPECT_EQ(chosen->number, number) << config;
    EXPECT_EQ(NumberProblem(function, number), L"") << config;
    EXPECT_EQ(KeyResultOf(config).has_value(), config != "nothing") << config;
  }
  EXPECT_EQ(SetupFunctionAt(SetupFunctionCount()), nullptr);
}

// Every function of the button map has its words in the setup's list (seek once per sign).
TEST(SetupFunctionsTest, EveryFunctionOfTheMapIsInTheList) {
  for (unsigned index = 0; ButtonFunctionAt(index) != nullptr; ++index) {
    const ButtonFunction& function = *ButtonFunctionAt(index);
    const std::string name = function.name;
    if (function.argument == ARGUMENT_SIGNED) {
      EXPECT_TRUE(ChosenFunctionOf(name + " +1")) << name;
      EXPECT_TRUE(ChosenFunctionOf(name + " -1")) << name;
    } else {
      EXPECT_TRUE(ChosenFunctionOf(name)) << name;
    }
  }
}

TEST(SetupFunctionsTest, KeyResultsCarryTheNumber) {
  EXPECT_EQ(KeyResultOf("seek -10"), REMOTE_KEY_RESULT(REMOTE_KEY_SEEK_BACKWARD_BY, 10));
  EXPECT_EQ(KeyResultOf("play"), REMOTE_KEY_PLAY);
  EXPECT_EQ(KeyResultOf("next 2"), REMOTE_KEY_RESULT(REMOTE_KEY_NEXT_BY, 2));
  EXPECT_EQ(KeyResultOf("volume 150"), std::nullopt);
  EXPECT_EQ(KeyResultOf("nothing"), std::nullopt);
}

TEST(SetupFunctionsTest, NumbersOutsideTheRangeAreRefusedInPlainWords) {
  const SetupFunction& seekBack = *SetupFunctionAt(ChosenFunctionOf("seek -1")->index);
  const SetupFunction& next = *SetupFunctionAt(ChosenFunctionOf("next")->index);
  const SetupFunction& volume = *SetupFunctionAt(ChosenFunctionOf("volume 1")->index);
  EXPECT_EQ(NumberProblem(seekBack, std::nullopt),
            L"Seek back needs a number from 1 to 65535 (seconds).");
  EXPECT_EQ(NumberProblem(seekBack, 0), L"Seek back needs a number from 1 to 65535 (seconds).");
  EXPECT_EQ(NumberProblem(seekBack, 65535), L"");
  EXPECT_EQ(NumberProblem(next, std::nullopt), L"");
  EXPECT_EQ(NumberProblem(volume, 101), L"Set the volume needs a number from 0 to 100 (percent).");
  EXPECT_EQ(NumberProblem(volume, 0), L"");
  EXPECT_EQ(NumberRangeText(volume), L"percent, 0 to 100");
}

// What a row holds while its number is being typed: a number that does not suit is named,
// and a seek without its number keeps its direction.
TEST(SetupFunctionsTest, ARowsConfigSaysWhetherItsNumberSuits) {
  const SetupFunction& seekForward = *SetupFunctionAt(ChosenFunctionOf("seek +1")->index);
  EXPECT_EQ(ConfigOf(seekForward, std::nullopt), "seek +");
  EXPECT_EQ(ChosenFunctionOf("seek +")->index, ChosenFunctionOf("seek +1")->index);
  EXPECT_EQ(ChosenFunctionOf("seek +")->number, std::nullopt);
  EXPECT_EQ(DescribeConfig("seek -"), L"Seek back");
  EXPECT_EQ(ChosenFunctionOf("next +"), std::nullopt);
  struct ProblemCase {
    const char* config;
    const wchar_t* problem;
  };
  const ProblemCase cases[] = {
      {"digit 12",
       L"Type a digit of a track number needs a number from 0 to 9 (digit of a track "
       L"number)."},
      {"digit 9", L""},
      {"seek -", L"Seek back needs a number from 1 to 65535 (seconds)."},
      {"track", L"Play track needs a number from 1 to 65535 (entry of the list)."},
      {"next", L""},
      {"next 0", L"Next track needs a number from 1 to 65535 (tracks)."},
      {"command 39999",
       L"Player command needs a number from 40000 to 65535 (the player's "
       L"command)."},
      {"play", L""},
      {"", L""},
  };
  for (const ProblemCase& test : cases) {
    EXPECT_EQ(ConfigProblem(test.config), test.problem) << test.config;
  }
}

const char* const kBindingsText =
    "map\tC:\\maps\\lircrc\tpresent\r\n"
    "settings\tC:\\maps\\settings.ini\tabsent\r\n"
    "mceusb\tKEY_PLAY\tstop\t0\t0\t4\r\n"
    "samsung\t*\tnothing\t0\t0\t9\r\n"
    "*\tKEY_PLAY\tplay\t0\t0\t0\r\n"
    "*\tKEY_VOLUMEUP\tvolume-up\t1\t0\t0\r\n";

TEST(SetupBindingsTest, ReadsTheFilesAndTheRowsInOrder) {
  const SetupBindings bindings = ReadSetupBindings(kBindingsText);
  EXPECT_EQ(bindings.map.path, "C:\\maps\\lircrc");
  EXPECT_TRUE(bindings.map.present);
  EXPECT_EQ(bindings.settings.path, "C:\\maps\\settings.ini");
  EXPECT_FALSE(bindings.settings.present);
  ASSERT_EQ(bindings.rows.size(), 4u);
  EXPECT_EQ(bindings.rows[0].binding.config, "stop");
  EXPECT_EQ(bindings.rows[0].line, 4u);
  EXPECT_FALSE(bindings.rows[0].builtIn);
  EXPECT_EQ(bindings.rows[3].binding.repeat, 1u);
  EXPECT_TRUE(bindings.rows[3].builtIn);
  EXPECT_FALSE(HasChanges(bindings));
}

// The file lines of the library: PATH and STATE, or the older PATH alone (present when not
// empty); unknown lines and other field counts are passed over.
TEST(SetupBindingsTest, FileLinesInBothForms) {
  struct Case {
    const char* text;
    const char* path;
    bool present;
  };
  const Case cases[] = {{"map\tC:\\a\\lircrc.txt\tpresent\r\n", "C:\\a\\lircrc.txt", true},
                        {"map\tC:\\a\\lircrc\tabsent\r\n", "C:\\a\\lircrc", false},
                        {"map\tC:\\a\\lircrc\r\n", "C:\\a\\lircrc", true},
                        {"map\t\r\n", "", false},
                        {"map\t\tabsent\r\n", "", false},
                        {"mapped\tC:\\x\tpresent\r\nmap\ta\tb\tc\r\n", "", false}};
  for (const Case& test : cases) {
    const SetupBindings bindings = ReadSetupBindings(test.text);
    EXPECT_EQ(bindings.map.path, test.path) << test.text;
    EXPECT_EQ(bindings.map.present, test.present) << test.text;
    EXPECT_TRUE(bindings.rows.empty()) << test.text;
  }
}

// As the library tries them: the map's entry before the built-in one; a "*" remote matches
// any, a "*" button is passed over; names in any case; a new row for a button none binds.
TEST(SetupBindingsTest, PressFindsTheRowTheLibraryWouldTry) {
  SetupBindings bindings = ReadSetupBindings(kBindingsText);
  EXPECT_EQ(RowForPress(bindings, "MCEUSB", "key_play"), 0u);
  EXPECT_EQ(RowForPress(bindings, "devinput", "KEY_PLAY"), 2u);
  EXPECT_EQ(RowForPress(bindings, "samsung", "KEY_VOLUMEUP"), 3u);
  EXPECT_EQ(bindings.rows.size(), 4u);
  EXPECT_EQ(RowForPress(bindings, "samsung", "KEY_POWER"), 4u);
  EXPECT_EQ(bindings.rows[4].binding.remote, "samsung");
  EXPECT_EQ(bindings.rows[4].binding.config, "");
  // A learned row without a function yet is nothing to save.
  EXPECT_FALSE(HasChanges(bindings));
}

TEST(SetupBindingsTest, RemovingAMapEntryRemovesItsBlockABuiltInOneBindsNothing) {
  SetupBindings bindings = ReadSetupBindings(kBindingsText);
  ASSERT_TRUE(RemoveRow(bindings, 0));
  ASSERT_EQ(bindings.changes.size(), 1u);
  EXPECT_TRUE(bindings.changes[0].removal);
  EXPECT_EQ(bindings.changes[0].binding.button, "KEY_PLAY");
  ASSERT_EQ(bindings.rows.size(), 3u);
  ASSERT_TRUE(RemoveRow(bindings, 1));
  ASSERT_EQ(bindings.rows.size(), 3u);
  EXPECT_EQ(bindings.rows[1].binding.config, "nothing");
  EXPECT_TRUE(bindings.rows[1].changed);
  // A learned row that the map does not name leaves nothing to remove.
  const size_t learned = RowForPress(bindings, "lg", "KEY_OK");
  ASSERT_TRUE(RemoveRow(bindings, learned));
  EXPECT_EQ(bindings.rows.size(), 3u);
  EXPECT_EQ(bindings.changes.size(), 2u);
  EXPECT_FALSE(RemoveRow(bindings, 7));
  EXPECT_TRUE(HasChanges(bindings));
  ForgetChanges(bindings);
  EXPECT_FALSE(HasChanges(bindings));
}

// An edit undone leaves nothing to save.
TEST(SetupBindingsTest, AnEditUndoneIsNoChange) {
  SetupBindings bindings = ReadSetupBindings(kBindingsText);
  ChangeRow(bindings, 3, "volume-up 5", 1, 2);
  EXPECT_TRUE(HasChanges(bindings));
  ChangeRow(bindings, 3, "volume-up", 1, 0);
  EXPECT_FALSE(HasChanges(bindings));
  EXPECT_FALSE(bindings.rows[3].changed);
}

const std::string kMapOfPlay =
    "begin\n    prog = gen_zedo\n    remote = mceusb\n    button = KEY_PLAY\n    config = "
    "stop\nend\n";

// The changes apply in the order of the user's last action on each button.
TEST(SetupBindingsTest, ChangesApplyInTheUsersOrder) {
  SetupBindings bindings = ReadSetupBindings(kBindingsText);
  ChangeRow(bindings, 3, "volume-up 5", 1, 2);
  RemoveRow(bindings, 0);
  EXPECT_EQ(ApplyChanges(bindings.changes, kMapOfPlay),
            "begin\n    prog   = gen_zedo\n    remote = *\n    button = KEY_VOLUMEUP\n    config "
            "= volume-up 5\n    repeat = 1\n    delay  = 2\nend\n");
}

// Remove, then press the button again and bind it: the file ends bound as the last action says,
// and a row removed again after that is removed from the file.
TEST(SetupBindingsTest, RemoveThenRebindKeepsTheBinding) {
  const std::string map =
      "begin\n    prog = gen_zedo\n    remote = mceusb\n    button = KEY_RED\n    config = "
      "stop\nend\n";
  SetupBindings bindings =
      ReadSetupBindings("map\tC:\\lircrc\tpresent\nmceusb\tKEY_RED\tstop\t0\t0\t1\n");
  ASSERT_TRUE(RemoveRow(bindings, 0));
  const size_t again = RowForPress(bindings, "mceusb", "KEY_RED");
  EXPECT_EQ(bindings.rows[again].line, 0u);
  ChangeRow(bindings, again, "pause", 0, 0);
  EXPECT_EQ(ApplyChanges(bindings.changes, map),
            "begin\n    prog = gen_zedo\n    remote = mceusb\n    button = KEY_RED\n    config = "
            "pause\nend\n");
  RemoveRow(bindings, again);
  EXPECT_EQ(ApplyChanges(bindings.changes, map), "");
  // Saved without it; then bound anew and saved, then removed: removed from the file.
  ForgetChanges(bindings);
  const size_t fresh = RowForPress(bindings, "mceusb", "KEY_RED");
  ChangeRow(bindings, fresh, "play", 0, 0);
  ForgetChanges(bindings);
  RemoveRow(bindings, fresh);
  ASSERT_EQ(bindings.changes.size(), 1u);
  EXPECT_TRUE(bindings.changes[0].removal);
}

}  // namespace
