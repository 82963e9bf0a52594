// The remote's setup through the real host: opened with "Set up…" in the about box, driven
// through its controls by a script, with bindings and learned presses from the stand-in IR
// library; what the list shows, what reaches the player, and the files that a save writes.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plugin/user_files/settings_document.h"
#include "tests/plugin/bitmap_reader.h"
#include "tests/plugin/host_runner.h"
#include "tests/plugin/plugin_events.h"
#include "tests/plugin/test_directory.h"

namespace {

// Another program's block, comments, CR LF line ends, and one gen_zedo block (line 8).
const std::string kMap =
    "# my remote\r\n"
    "begin\r\n"
    "    prog = irexec\r\n"
    "    button = KEY_POWER\r\n"
    "    config = shutdown\r\n"
    "end\r\n"
    "\r\n"
    "begin\r\n"
    "    prog = gen_zedo\r\n"
    "    remote = mceusb\r\n"
    "    button = KEY_RED\r\n"
    "    config = seek -10\r\n"
    "    repeat = 1\r\n"
    "end\r\n";

std::string Block(const std::string& remote, const std::string& button, const std::string& config,
                  int repeat, const std::string& end) {
  return "begin" + end + "    prog   = gen_zedo" + end + "    remote = " + remote + end +
         "    button = " + button + end + "    config = " + config + end +
         "    repeat = " + std::to_string(repeat) + end + "    delay  = 0" + end + "end" + end;
}

// IR_STATUS_BINDINGS as the stand-in library plays it ('|' for CR LF): the map's path and
// state, its KEY_RED entry when the map is there, and three built-in buttons. (RunSetup puts
// the settings line first.)
std::string Bindings(const std::string& mapPath, const std::string& extra = "",
                     bool present = true) {
  present = present && !mapPath.empty();
  std::string text = "map\t" + mapPath + (present ? "\tpresent|" : "\tabsent|");
  if (present) text += "mceusb\tKEY_RED\tseek -10\t1\t0\t8|";
  text += extra;
  return text +
         "*\tKEY_PLAY\tplay\t0\t0\t0|*\tKEY_STOP\tstop\t0\t0\t0|*\tKEY_VOLUMEUP\tvolume-"
         "up\t1\t0\t0|";
}

std::string ToBytes(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

struct SetupRun {
  HostRun run;
  // The setup's lines, the stand-in library's learning and reading, and the player's commands.
  std::vector<std::string> lines;
};

bool Watched(const std::string& line) {
  for (const char* prefix : {"setup-", "learn ", "reread", "key ", "command ", "box "}) {
    if (line.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

SetupRun RunSetup(const TestDirectory& directory, const std::string& script,
                  EnvironmentSettings environment) {
  environment.push_back({"ZEDO_FAKE_STATUS", "Server: connected to 127.0.0.1:8765|"});
  environment.push_back({"APPDATA", directory.path()});
  // Where the library reads settings.ini, as it says before the bindings.
  const std::string settings = directory.file("Zedo\\settings.ini");
  for (auto& [name, value] : environment) {
    if (name.rfind("ZEDO_FAKE_BINDINGS", 0) == 0) {
      value = "settings\t" + settings + (FileExists(settings) ? "\tpresent|" : "\tabsent|") + value;
    }
  }
  SetupRun setup;
  setup.run = RunHost({"--plugin", BinaryFile("gen_zedo_test.dll"), "--temp", directory.path(),
                       "--config", "--setup", script},
                      environment);
  for (const std::string& line : setup.run.lines) {
    if (Watched(line)) setup.lines.push_back(line);
  }
  return setup;
}

std::vector<std::string> Between(const std::vector<std::string>& lines, const std::string& first,
                                 const std::string& last) {
  const auto from = std::find(lines.begin(), lines.end(), first);
  const auto to = std::find(from, lines.end(), last);
  return {from, to};
}

// Each script ends by closing the setup, so that it is seen closing without a question.
struct LearnCase {
  const char* name;
  const char* learned;  // ZEDO_FAKE_LEARN
  std::string script;
  std::vector<std::string> lines;  // from setup-open to setup-closed
  std::string savedMap;            // the map after the run
};

void PrintTo(const LearnCase& learnCase, std::ostream* out) { *out << learnCase.name; }

class SetupLearnTest : public testing::TestWithParam<LearnCase> {};

// A map with other programs' lines and CR LF ends: the save changes the one block that the setup
// changed and keeps every other byte; the previous file stays as lircrc.bak, and the library
// is asked to read the files again.
TEST_P(SetupLearnTest, PressChooseAndSaveChangesOnlyThatBlock) {
  const LearnCase& param = GetParam();
  TestDirectory directory;
  const std::string map = directory.file("lircrc");
  ASSERT_TRUE(WriteFileBytes(map, {kMap.begin(), kMap.end()}));
  const SetupRun setup =
      RunSetup(directory, param.script,
               {{"ZEDO_FAKE_BINDINGS", Bindings(map)}, {"ZEDO_FAKE_LEARN", param.learned}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  std::vector<std::string> expected = {"setup-button present", "setup-open Remote setup"};
  expected.insert(expected.end(), param.lines.begin(), param.lines.end());
  expected.push_back("setup-closed");
  EXPECT_EQ(setup.lines, expected);
  EXPECT_EQ(ToBytes(ReadFileBytes(map)), param.savedMap);
  EXPECT_EQ(ToBytes(ReadFileBytes(map + ".bak")), kMap);
}

const std::vector<std::string> kBuiltInRows = {
    "setup-row * | KEY_PLAY | Play | Once per press | built in",
    "setup-row * | KEY_STOP | Stop | Once per press | built in",
    "setup-row * | KEY_VOLUMEUP | Volume up | At every repeat | built in"};

std::vector<std::string> Rows(std::vector<std::string> first, const std::vector<std::string>& rest,
                              std::vector<std::string> last = {}) {
  first.insert(first.end(), rest.begin(), rest.end());
  first.insert(first.end(), last.begin(), last.end());
  return first;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SetupLearnTest,
    testing::Values(
        LearnCase{"LearnsANewButton", "mceusb KEY_BLUE 0", "press;function Stop;rows;save;close",
                  Rows({"learn mceusb KEY_BLUE 0", "setup-pressed Pressed: mceusb KEY_BLUE",
                        "setup-row mceusb | KEY_RED | Seek back 10 seconds | At every repeat | "
                        "lircrc line 8"},
                       kBuiltInRows,
                       {"setup-row mceusb | KEY_BLUE | Stop | Once per press | new, changed "
                        "(selected)",
                        "reread"}),
                  kMap + "\r\n" + Block("mceusb", "KEY_BLUE", "stop", 0, "\r\n")},
        LearnCase{"ChangesARepeatPolicyInPlace", "mceusb KEY_RED 0",
                  "press;repeat Once per press;rows;save;close",
                  Rows({"learn mceusb KEY_RED 0", "setup-pressed Pressed: mceusb KEY_RED",
                        "setup-row mceusb | KEY_RED | Seek back 10 seconds | Once per press | "
                        "lircrc line 8, changed (selected)"},
                       kBuiltInRows, {"reread"}),
                  [] {
                    std::string changed = kMap;
                    changed.replace(changed.find("repeat = 1"), 10, "repeat = 0");
                    return changed;
                  }()},
        LearnCase{"RemovesAMapEntry",
                  "MCEUSB key_red 3",
                  "press;remove;rows;save;close",
                  // The row below the removed one takes the selection.
                  {"learn MCEUSB key_red 3", "setup-pressed Pressed: MCEUSB key_red",
                   kBuiltInRows[0] + " (selected)", kBuiltInRows[1], kBuiltInRows[2], "reread"},
                  kMap.substr(0, kMap.find("\r\n\r\n") + 2)}),
    [](const testing::TestParamInfo<LearnCase>& info) { return info.param.name; });

// Without a map yet, rebinding a built-in button writes that one block: the map lies over the
// built-in buttons, so every other one keeps its meaning. ZEDO_LIRCRC names where it goes.
TEST(SetupTest, RebindingABuiltInButtonWritesAFirstMapOfThatBlockAlone) {
  TestDirectory directory;
  const std::string map = directory.file("maps\\remote.lircrc");
  const SetupRun setup = RunSetup(directory,
                                  "press;function Seek back;number 10;repeat At every repeat;"
                                  "rows;save;message;close",
                                  {{"ZEDO_FAKE_BINDINGS", Bindings(map, "", false)},
                                   {"ZEDO_FAKE_LEARN", "mceusb KEY_STOP 1"},
                                   {"ZEDO_LIRCRC", map}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  EXPECT_EQ(Between(setup.lines, "setup-row * | KEY_PLAY | Play | Once per press | built in",
                    "setup-closed"),
            (std::vector<std::string>{
                "setup-row * | KEY_PLAY | Play | Once per press | built in",
                "setup-row * | KEY_STOP | Seek back 10 seconds | At every repeat | built in, "
                "changed (selected)",
                "setup-row * | KEY_VOLUMEUP | Volume up | At every repeat | built in", "reread",
                "setup-message Saved to " + map + "."}));
  EXPECT_EQ(ToBytes(ReadFileBytes(map)), Block("*", "KEY_STOP", "seek -10", 1, "\r\n"));
  EXPECT_FALSE(FileExists(map + ".bak"));
}

// After a save the list follows the library once it has read the file, the saved row still
// selected, and the on-screen display says that the remote uses it.
TEST(SetupTest, ListReloadsFromTheLibraryAfterASave) {
  TestDirectory directory;
  const std::string map = directory.file("lircrc");
  ASSERT_TRUE(WriteFileBytes(map, {kMap.begin(), kMap.end()}));
  const SetupRun setup =
      RunSetup(directory, "press;function Stop;save;wait-message Saved. The remote;rows;close",
               {{"ZEDO_FAKE_BINDINGS", Bindings(map)},
                {"ZEDO_FAKE_BINDINGS_LATER", Bindings(map, "mceusb\tKEY_BLUE\tstop\t0\t0\t16|")},
                {"ZEDO_FAKE_LEARN", "mceusb KEY_BLUE 0"}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  EXPECT_EQ(Between(setup.lines, "reread", "setup-closed"),
            Rows({"reread", "setup-message Saved. The remote uses the new buttons now.",
                  "setup-row mceusb | KEY_RED | Seek back 10 seconds | At every repeat | lircrc "
                  "line 8",
                  "setup-row mceusb | KEY_BLUE | Stop | Once per press | lircrc line 16 "
                  "(selected)"},
                 kBuiltInRows));
  // The display says so too.
  EXPECT_EQ(LinesStartingWith(setup.run.lines, "osd \"Remote buttons saved\"").size(), 1u);
}

// Try performs the function once on the player, as a press would; the presses themselves reach
// no player command while the setup is open, though the library has key codes waiting (Stop,
// which would stop the music).
TEST(SetupTest, TryReachesThePlayerOncePressesNever) {
  TestDirectory directory;
  std::string stops = "2038";
  for (int key = 1; key < 400; ++key) stops += ",2038";
  const SetupRun setup =
      RunSetup(directory, "press;press;function Play;try;press;answer no;close",
               {{"ZEDO_FAKE_BINDINGS", Bindings("")},
                {"ZEDO_FAKE_LEARN", "mceusb KEY_STOP 0,mceusb KEY_STOP 1,mceusb KEY_BLUE 0"},
                {"ZEDO_FAKE_KEYS", stops},
                {"ZEDO_LIRCRC", directory.file("lircrc")}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  EXPECT_EQ(
      Between(setup.lines, "setup-open Remote setup", "setup-closed"),
      (std::vector<std::string>{"setup-open Remote setup", "learn mceusb KEY_STOP 0",
                                "setup-pressed Pressed: mceusb KEY_STOP", "learn mceusb KEY_STOP 1",
                                "setup-pressed Pressed: mceusb KEY_STOP", CommandLine(40045, 0),
                                "learn mceusb KEY_BLUE 0", "setup-pressed Pressed: mceusb KEY_BLUE",
                                "box Remote setup|Save the changes before closing?"}));
}

struct ChangedCase {
  const char* name;
  const char* answer;
  std::string savedMap;
  std::string backup;   // lircrc.bak after the run; empty: none
  std::string message;  // after "Saved to PATH" when the save went through
};

void PrintTo(const ChangedCase& changedCase, std::ostream* out) { *out << changedCase.name; }

class SetupChangedOnDiskTest : public testing::TestWithParam<ChangedCase> {};

// Another program wrote the map while the setup was open: the user chooses, and neither version
// is lost without being asked (overwriting keeps the other one as lircrc.bak).
TEST_P(SetupChangedOnDiskTest, AsksWhetherToOverwriteOrReload) {
  const ChangedCase& param = GetParam();
  TestDirectory directory;
  const std::string map = directory.file("lircrc");
  ASSERT_TRUE(WriteFileBytes(map, {kMap.begin(), kMap.end()}));
  const SetupRun setup =
      RunSetup(directory,
               "press;function Stop;write-file " + map + "=# edited elsewhere\\n;answer " +
                   param.answer + ";save;message;close",
               {{"ZEDO_FAKE_BINDINGS", Bindings(map)}, {"ZEDO_FAKE_LEARN", "mceusb KEY_BLUE 0"}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  const std::vector<std::string> boxes = LinesStartingWith(setup.lines, "box ");
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes[0].find("was changed by another program"), std::string::npos) << boxes[0];
  const std::string message =
      param.message == std::string("saved") ? "Saved to " + map + "." : param.message;
  EXPECT_EQ(LinesStartingWith(setup.lines, "setup-message "),
            std::vector<std::string>{"setup-message " + message});
  EXPECT_EQ(ToBytes(ReadFileBytes(map)), param.savedMap);
  EXPECT_EQ(ToBytes(ReadFileBytes(map + ".bak")), param.backup);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SetupChangedOnDiskTest,
    testing::Values(
        // The setup's changes into the other version, which is kept as the backup.
        ChangedCase{"Overwrite", "yes",
                    "# edited elsewhere\n\n" + Block("mceusb", "KEY_BLUE", "stop", 0, "\n"),
                    "# edited elsewhere\n", "saved"},
        ChangedCase{"Reload", "no", "# edited elsewhere\n", "",
                    "Your changes were dropped: the window shows the file as it is now."},
        ChangedCase{"Neither", "cancel", "# edited elsewhere\n", "", ""}),
    [](const testing::TestParamInfo<ChangedCase>& info) { return info.param.name; });

// A number out of its function's range is refused in plain words, in the list and on saving;
// once corrected, it is saved.
TEST(SetupTest, ANumberOutOfRangeIsRefusedUntilCorrected) {
  TestDirectory directory;
  const std::string map = directory.file("lircrc");
  const SetupRun setup = RunSetup(
      directory, "press;function Set the volume;number 150;message;save;number 60;save;rows;close",
      {{"ZEDO_FAKE_BINDINGS", Bindings(map, "", false)},
       {"ZEDO_FAKE_LEARN", "mceusb KEY_BLUE 0"},
       {"ZEDO_LIRCRC", map}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  EXPECT_EQ(
      Between(setup.lines, "setup-message Set the volume needs a number from 0 to 100 (percent).",
              "setup-closed"),
      Rows({"setup-message Set the volume needs a number from 0 to 100 (percent).", "reread"},
           kBuiltInRows,
           {"setup-row mceusb | KEY_BLUE | Set the volume to 60 percent | Once per press | new "
            "(selected)"}));
  EXPECT_EQ(ToBytes(ReadFileBytes(map)), Block("mceusb", "KEY_BLUE", "volume 60", 0, "\r\n"));
}

// A map whose folder cannot be made: the message says so, and the setup keeps the changes (its
// closing asks about them).
TEST(SetupTest, AFailedSaveSaysWhyAndKeepsTheChanges) {
  TestDirectory directory;
  const std::string blocker = directory.file("not-a-folder");
  ASSERT_TRUE(WriteFileBytes(blocker, {'x'}));
  const SetupRun setup =
      RunSetup(directory, "press;function Stop;save;rows;answer no;close",
               {{"ZEDO_FAKE_BINDINGS", Bindings(blocker + "\\lircrc", "", false)},
                {"ZEDO_FAKE_LEARN", "mceusb KEY_BLUE 0"},
                {"ZEDO_LIRCRC", blocker + "\\lircrc"}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  const std::vector<std::string> boxes = LinesStartingWith(setup.lines, "box ");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].rfind("box Remote setup|", 0), 0u) << boxes[0];
  EXPECT_EQ(boxes[1], "box Remote setup|Save the changes before closing?");
  EXPECT_NE(std::find(setup.lines.begin(), setup.lines.end(),
                      "setup-row mceusb | KEY_BLUE | Stop | Once per press | new, changed "
                      "(selected)"),
            setup.lines.end());
  EXPECT_EQ(std::count(setup.lines.begin(), setup.lines.end(), "reread"), 0);
  EXPECT_EQ(ToBytes(ReadFileBytes(blocker)), "x");
}

// The keyboard alone: Escape asks about unsaved changes (Cancel stays), Enter saves.
TEST(SetupTest, EscapeAsksAboutChangesAndEnterSaves) {
  TestDirectory directory;
  const std::string map = directory.file("lircrc");
  const SetupRun setup = RunSetup(directory,
                                  "press;function Stop;answer cancel;escape;enter;"
                                  "wait-message Saved to;escape",
                                  {{"ZEDO_FAKE_BINDINGS", Bindings(map, "", false)},
                                   {"ZEDO_FAKE_LEARN", "mceusb KEY_BLUE 0"},
                                   {"ZEDO_LIRCRC", map}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  EXPECT_EQ(
      Between(setup.lines, "box Remote setup|Save the changes before closing?", "setup-closed"),
      (std::vector<std::string>{"box Remote setup|Save the changes before closing?", "reread",
                                "setup-message Saved to " + map + "."}));
  EXPECT_EQ(ToBytes(ReadFileBytes(map)), Block("mceusb", "KEY_BLUE", "stop", 0, "\r\n"));
}

// The Server page: settings.ini's keys that changed are set, every other byte kept; ZEDO_LIRC,
// when set, is said to win.
TEST(SetupTest, ServerPageSavesTheChangedSettings) {
  TestDirectory directory;
  CreateFolder(directory.file("Zedo"));
  const std::string settings = directory.file("Zedo\\settings.ini");
  const std::string original = "; mine\n[display]\nshow = yes ; on\nseconds = 1.5\n";
  ASSERT_TRUE(WriteFileBytes(settings, {original.begin(), original.end()}));
  const SetupRun setup = RunSetup(
      directory, "page server;server;address 192.168.1.20:8765;show no;seconds 3;save;close",
      {{"ZEDO_FAKE_BINDINGS", Bindings("")}, {"ZEDO_LIRC", "10.0.0.1"}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  EXPECT_EQ(Between(setup.lines, "setup-server connected to 127.0.0.1:8765", "setup-closed"),
            (std::vector<std::string>{
                "setup-server connected to 127.0.0.1:8765",
                "setup-address-note ZEDO_LIRC is set to 10.0.0.1: it wins over this address "
                "while it is set.",
                "reread"}));
  SettingsDocument expected(original);
  ASSERT_TRUE(expected.Set("server", "address", "192.168.1.20:8765"));
  ASSERT_TRUE(expected.Set("display", "show", "no"));
  ASSERT_TRUE(expected.Set("display", "seconds", "3"));
  EXPECT_EQ(ToBytes(ReadFileBytes(settings)), expected.bytes());
}

// A capture of each page; the pages differ.
TEST(SetupTest, EachPageIsCaptured) {
  TestDirectory directory;
  const std::string buttons = directory.file("setup-buttons.bmp");
  const std::string server = directory.file("setup-server.bmp");
  const SetupRun setup =
      RunSetup(directory, "press;capture " + buttons + ";page server;capture " + server + ";close",
               {{"ZEDO_FAKE_BINDINGS", Bindings("")}, {"ZEDO_FAKE_LEARN", "mceusb KEY_BLUE 0"}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  BitmapPixels buttonsPage;
  BitmapPixels serverPage;
  ASSERT_TRUE(ReadBitmapFile(buttons, buttonsPage));
  ASSERT_TRUE(ReadBitmapFile(server, serverPage));
  EXPECT_GT(buttonsPage.width, 300);
  EXPECT_EQ(buttonsPage.width, serverPage.width);
  EXPECT_EQ(buttonsPage.height, serverPage.height);
  EXPECT_NE(buttonsPage.bgr, serverPage.bgr);
}

std::string SettingsFile(const TestDirectory& directory, const std::string& bytes) {
  CreateFolder(directory.file("Zedo"));
  const std::string settings = directory.file("Zedo\\settings.ini");
  EXPECT_TRUE(WriteFileBytes(settings, {bytes.begin(), bytes.end()}));
  return settings;
}

struct BadSettingsCase {
  const char* name;
  std::string file;
  std::string shown;  // the page: address | show | position | seconds | the problem
};

void PrintTo(const BadSettingsCase& badCase, std::ostream* out) { *out << badCase.name; }

class SetupBadSettingsTest : public testing::TestWithParam<BadSettingsCase> {};

// Any line the library refuses: the page opens whole, as the library reads the file, with the
// problem named; closing asks nothing, and nothing is written.
TEST_P(SetupBadSettingsTest, ThePageShowsTheFileAsTheLibraryReadsIt) {
  const BadSettingsCase& param = GetParam();
  TestDirectory directory;
  const std::string settings = SettingsFile(directory, param.file);
  const SetupRun setup =
      RunSetup(directory, "page server;settings;close", {{"ZEDO_FAKE_BINDINGS", Bindings("")}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  EXPECT_EQ(Between(setup.lines, "setup-open Remote setup", "setup-closed"),
            (std::vector<std::string>{"setup-open Remote setup", "setup-settings " + param.shown}));
  EXPECT_EQ(ToBytes(ReadFileBytes(settings)), param.file);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SetupBadSettingsTest,
    testing::Values(
        BadSettingsCase{"Show", "[display]\nshow = ja\nposition = top\n",
                        " | show | Top | 1.5 | settings.ini:2: show is yes or no, not 'ja'. Shown "
                        "here as the remote reads it."},
        BadSettingsCase{"Seconds", "[display]\nshow = no\nseconds = 1e1\n",
                        " | hide | Bottom | 1.5 | settings.ini:3: seconds is a number such as 1.5, "
                        "not '1e1'. Shown here as the remote reads it."},
        BadSettingsCase{"UnknownKeyAndSection",
                        "[display]\nsize = 2\n[colours]\nred = 1\n[server]\naddress = "
                        "10.0.0.9\n",
                        "10.0.0.9:8765 | show | Bottom | 1.5 | settings.ini:2: unknown key 'size' "
                        "in [display] (show, position or seconds) (and 1 more). Shown here as the "
                        "remote reads it."},
        BadSettingsCase{"Utf16WithoutMark",
                        std::string("[\0d\0i\0s\0p\0l\0a\0y\0]\0\r\0\n\0s\0h\0o\0w\0=\0n\0o\0", 34),
                        " | show | Bottom | 1.5 | settings.ini:0: the file is UTF-16 without a "
                        "byte-order mark: save it as UTF-8. Shown here as the remote reads it."},
        BadSettingsCase{"LongLine", "[display]\nseconds = 0.75\n; " + std::string(420, 'x') + "\n",
                        " | show | Bottom | 0.75 | settings.ini:3: the line is longer than 400 "
                        "characters; it is skipped. Shown here as the remote reads it."}),
    [](const testing::TestParamInfo<BadSettingsCase>& info) { return info.param.name; });

// Each value the library would refuse or read otherwise is refused with the reason, and the
// file stays as it was; the bounds 0.5 and 30 are saved.
TEST(SetupTest, SettingsTheLibraryWouldNotReadAreNotSaved) {
  TestDirectory directory;
  const std::string original = "[display]\nseconds = 2\n";
  const std::string settings = SettingsFile(directory, original);
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"seconds 1e1", "Not saved: seconds is a number such as 1.5, not '1e1'."},
      {"seconds nan", "Not saved: seconds is a number such as 1.5, not 'nan'."},
      {"seconds 0x1A", "Not saved: seconds is a number such as 1.5, not '0x1A'."},
      {"seconds +3", "Not saved: seconds is a number such as 1.5, not '+3'."},
      {"seconds 0.4", "Not saved: seconds is from 0.5 to 30, not '0.4'."},
      {"seconds 2;address 192.168.1.5\\;9000",
       "Not saved: the address cannot hold ; or #, which start a comment in settings.ini."},
      {"address host#1",
       "Not saved: the address cannot hold ; or #, which start a comment in "
       "settings.ini."},
      {"address host:99999", "Not saved: address 'host:99999' cannot be used: "}};
  std::string script = "page server";
  for (const auto& [steps, message] : refused) script += ";" + steps + ";save;message";
  script += ";address ;seconds 0.5;save;message;seconds 30;save;message;close";
  const SetupRun setup = RunSetup(directory, script, {{"ZEDO_FAKE_BINDINGS", Bindings("")}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  const std::vector<std::string> messages = LinesStartingWith(setup.lines, "setup-message ");
  ASSERT_EQ(messages.size(), refused.size() + 2);
  for (size_t index = 0; index < refused.size(); ++index) {
    EXPECT_EQ(messages[index].rfind("setup-message " + refused[index].second, 0), 0u)
        << messages[index];
  }
  EXPECT_EQ(messages[refused.size()], "setup-message Saved.");
  EXPECT_EQ(messages[refused.size() + 1], "setup-message Saved.");
  EXPECT_EQ(ToBytes(ReadFileBytes(settings)), "[display]\nseconds = 30\n");
  EXPECT_EQ(ToBytes(ReadFileBytes(settings + ".bak")), "[display]\nseconds = 0.5\n");
}

// Remove a map entry, press its button again and bind it, save: the binding is in the file.
TEST(SetupTest, RemoveThenRebindTheSameButtonKeepsTheBinding) {
  TestDirectory directory;
  const std::string map = directory.file("lircrc");
  ASSERT_TRUE(WriteFileBytes(map, {kMap.begin(), kMap.end()}));
  const SetupRun setup = RunSetup(directory, "press;remove;press;function Pause;save;message;close",
                                  {{"ZEDO_FAKE_BINDINGS", Bindings(map)},
                                   {"ZEDO_FAKE_LEARN", "mceusb KEY_RED 0,mceusb KEY_RED 0"}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  // Bound anew, with the new row's repeat policy.
  std::string expected = kMap;
  expected.replace(expected.find("seek -10"), 8, "pause");
  expected.replace(expected.find("repeat = 1"), 10, "repeat = 0");
  EXPECT_EQ(ToBytes(ReadFileBytes(map)), expected);
  EXPECT_EQ(LinesStartingWith(setup.lines, "setup-message "),
            std::vector<std::string>{"setup-message Saved to " + map + "."});
}

// Changes that leave the files as they are write nothing and keep the backup as it was: an
// entry removed and bound again as it was, a value typed and typed back.
TEST(SetupTest, ASaveThatChangesNothingWritesNothing) {
  TestDirectory directory;
  const std::string map = directory.file("lircrc");
  ASSERT_TRUE(WriteFileBytes(map, {kMap.begin(), kMap.end()}));
  const std::string backup = "an older map\n";
  ASSERT_TRUE(WriteFileBytes(map + ".bak", {backup.begin(), backup.end()}));
  const std::string settings = SettingsFile(directory, "[display]\nseconds = 2\n");
  const SetupRun setup =
      RunSetup(directory,
               "press;remove;press;function Seek back;number 10;repeat At every repeat;page server;"
               "seconds 3;seconds 2;save;message;close",
               {{"ZEDO_FAKE_BINDINGS", Bindings(map)},
                {"ZEDO_FAKE_LEARN", "mceusb KEY_RED 0,mceusb KEY_RED 0"}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  EXPECT_EQ(LinesStartingWith(setup.lines, "setup-message "),
            std::vector<std::string>{
                "setup-message Nothing to save: the files already hold these settings."});
  EXPECT_EQ(LinesStartingWith(setup.lines, "box ").size(), 0u);
  EXPECT_EQ(std::count(setup.lines.begin(), setup.lines.end(), "reread"), 0);
  EXPECT_EQ(ToBytes(ReadFileBytes(map)), kMap);
  EXPECT_EQ(ToBytes(ReadFileBytes(map + ".bak")), backup);
  EXPECT_FALSE(FileExists(settings + ".bak"));
}

// After a first save creates the map, a second save in the same session is no change by
// another program.
TEST(SetupTest, ASecondSaveAfterTheFirstMadeTheFileAsksNothing) {
  TestDirectory directory;
  const std::string map = directory.file("lircrc");
  const SetupRun setup =
      RunSetup(directory, "press;function Stop;save;press;function Play;save;message;close",
               {{"ZEDO_FAKE_BINDINGS", Bindings(map, "", false)},
                {"ZEDO_FAKE_LEARN", "mceusb KEY_BLUE 0,mceusb KEY_GREEN 0"},
                {"ZEDO_LIRCRC", map}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  EXPECT_EQ(LinesStartingWith(setup.lines, "box ").size(), 0u);
  EXPECT_EQ(ToBytes(ReadFileBytes(map)), Block("mceusb", "KEY_BLUE", "stop", 0, "\r\n") + "\r\n" +
                                             Block("mceusb", "KEY_GREEN", "play", 0, "\r\n"));
}

// A map that another program holds at Save is not written, and the message says so; the
// changes stay and are saved once it is let go.
TEST(SetupTest, AFileHeldAtSaveIsNotWritten) {
  TestDirectory directory;
  const std::string map = directory.file("lircrc");
  ASSERT_TRUE(WriteFileBytes(map, {kMap.begin(), kMap.end()}));
  const SetupRun setup = RunSetup(
      directory, "press;function Stop;hold " + map + ";save;message;release;save;message;close",
      {{"ZEDO_FAKE_BINDINGS", Bindings(map)}, {"ZEDO_FAKE_LEARN", "mceusb KEY_BLUE 0"}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  const std::vector<std::string> messages = LinesStartingWith(setup.lines, "setup-message ");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].rfind("setup-message Could not read " + map, 0), 0u) << messages[0];
  EXPECT_NE(messages[0].find("Nothing was written"), std::string::npos) << messages[0];
  EXPECT_EQ(messages[1], "setup-message Saved to " + map + ".");
  EXPECT_EQ(ToBytes(ReadFileBytes(map)),
            kMap + "\r\n" + Block("mceusb", "KEY_BLUE", "stop", 0, "\r\n"));
}

// settings.ini changed behind the setup: No reads it again and shows it, the changes dropped.
TEST(SetupTest, SettingsChangedBehindAreReadAgainOnNo) {
  TestDirectory directory;
  const std::string settings = SettingsFile(directory, "[display]\nseconds = 2\n");
  const SetupRun setup =
      RunSetup(directory,
               "page server;seconds 3;write-file " + settings +
                   "=[display]\\nseconds = 4\\n;answer no;save;settings;message;close",
               {{"ZEDO_FAKE_BINDINGS", Bindings("")}});
  EXPECT_EQ(setup.run.exitCode, 0) << setup.run.errors;
  const std::vector<std::string> boxes = LinesStartingWith(setup.lines, "box ");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("was changed by another program"), std::string::npos) << boxes[0];
  EXPECT_EQ(LinesStartingWith(setup.lines, "setup-settings "),
            std::vector<std::string>{"setup-settings  | show | Bottom | 4 | "});
  EXPECT_EQ(LinesStartingWith(setup.lines, "setup-message "),
            std::vector<std::string>{"setup-message Your changes were dropped: the window shows "
                                     "the file as it is now."});
  EXPECT_EQ(ToBytes(ReadFileBytes(settings)), "[display]\nseconds = 4\n");
}

}  // namespace
