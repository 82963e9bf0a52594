// The lircrc button map parser: which table or which messages each file gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "irremote/map/button_map_parser.h"

namespace {

using namespace std::string_literals;

// The parser is given only this name and the text; the name comes back at the head of each
// message.
const char kFile[] = "test.lircrc";
const std::string kNoEntry =
    "test.lircrc:0: no usable gen_zedo entry; the built-in table stays in force";

// One file text with everything the parser must give for it. Rows and messages are independent: a
// faulty entry costs its own row and adds a message, while the good entries around it keep their
// rows.
struct ParserCase {
  const char* name;
  // A std::string rather than a C string, because some cases hold NUL bytes in the middle; those
  // literals need the s suffix to keep what follows the NUL.
  std::string text;
  // "remote button keyCode/argument repeat delay", in table order; kOwnEntriesOnly last when the
  // map keeps to its own entries.
  std::vector<std::string> rows;
  // Problems and notes, in the order given.
  std::vector<std::string> messages;
};

// Stands for a flag of the map, not for a binding. RowsOf appends it after the bindings, so one
// comparison of row lists checks the flag as well.
const std::string kOwnEntriesOnly = "(no built-in buttons)";
// The list as the parser writes it into its message. Messages are compared whole, so a function
// added, renamed or moved in the parser's list must be changed here too.
const std::string kFunctions =
    "play, pause, stop, play-pause, rewind, forward, seek, next, previous, track, digit, "
    "start-of-list, end-of-list, channel-up, channel-down, volume-up, volume-down, volume, mute, "
    "shuffle, repeat, stop-after-current, fade-stop, ok, left, right, menu, zoom, show-player, "
    "info, command, nothing";

std::string Entry(const std::string& button, const std::string& config,
                  const std::string& more = "") {
  return "begin\n prog = gen_zedo\n button = " + button + "\n config = " + config + "\n" + more +
         "end\n";
}

// Gives the text form in which bindings are compared. The argument comes last among the
// parameters, since most rows leave it at 0, but is printed right behind the key code: Row("*",
// "KEY_VOLUMEUP", 2000, 2, 3) gives "* KEY_VOLUMEUP 2000/0 2 3".
std::string Row(const std::string& remote, const std::string& button, int keyCode, int repeat,
                int delay, int argument = 0) {
  return remote + " " + button + " " + std::to_string(keyCode) + "/" + std::to_string(argument) +
         " " + std::to_string(repeat) + " " + std::to_string(delay);
}

// A row of an entry of "any" remote without repeat or delay: the key code with its number.
std::string Bound(const std::string& button, int keyCode, int argument) {
  // Bound("C1", 2100, 100) gives "* C1 2100/100 0 0". A function that may go without its number is
  // expected under another key code when it has one: "volume-up" gives 2000 but "volume-up 1"
  // gives 2100 with argument 1, and "next" gives 2014 but "next 1" gives 2106.
  return Row("*", button, keyCode, 0, 0, argument);
}

// Builds the full text of a message, such as "test.lircrc:5: unknown key 'colour'; the entry is
// skipped". Tests compare it character for character, so the parser's wording is part of what they
// fix.
std::string Message(int line, const std::string& text) {
  return std::string(kFile) + ":" + std::to_string(line) + ": " + text;
}

// The "note: " behind the line number is also what NotesIn looks for, so both must change
// together. Notes tell of lines passed over and are not counted among the problems that the parser
// returns.
std::string Note(int line, const std::string& text) { return Message(line, "note: " + text); }

// The problem of an entry's config value, whose line is line.
std::string ConfigProblem(int line, const std::string& value, const std::string& problem) {
  // The value is quoted as the file has it, number and sign included. This form is for a known
  // function with a wrong number or argument; an unknown name such as "jump 3" is reported by its
  // name alone, in a message of its own.
  return Message(line, "config '" + value + "': " + problem + "; the entry is skipped");
}

// Entries for buttons C0, C1, ..., one for each config value: each one five lines long, its
// config on the fourth.
std::string ConfigEntries(const std::vector<std::string>& values) {
  std::string text;
  // The index in the button name ties a row or message back to its value: C12 is the thirteenth
  // value, and its config line is ConfigLine(12).
  for (size_t i = 0; i < values.size(); ++i) text += Entry("C" + std::to_string(i), values[i]);
  return text;
}

int ConfigLine(int entry) { return entry * 5 + 4; }

// The message for a bare number that is not accepted as a function. The codes 2100 and 2108 are
// refused this way although "volume-up 1" and "track 1" give them, because those functions need
// their number beside them; 2103, the code of mute, is accepted bare.
std::string NotAFunction(int line, const std::string& number) {
  return Message(line, "config '" + number + "' is not one of the remote's functions, which are " +
                           kFunctions + "; the entry is skipped");
}

// Entries for buttons B0, B1, ...: each one six lines long.
std::string ManyEntries(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += Entry("B" + std::to_string(i), "play");
  return text;
}

// The table that ManyEntries(count) gives when all its entries are kept; 2037 is the key code of
// play. Asking for fewer rows than entries checks that the first ones survive and the rest are
// dropped.
std::vector<std::string> ManyRows(int count) {
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) rows.push_back(Row("*", "B" + std::to_string(i), 2037, 0, 0));
  return rows;
}

// A good entry, comment lines, then another entry across the 64 KiB mark.
std::string LargeFile() {
  std::string text = Entry("KEY_PLAY", "play");
  while (text.size() < 65536 - 20) text += "# " + std::string(97, 'x') + "\n";
  // KEY_STOP must not appear among the expected rows: a row for it would mean that text past the
  // size limit was still parsed.
  return text + Entry("KEY_STOP", "stop");
}

int LineOfByte(const std::string& text, size_t offset) {
  int line = 1;
  // Each comparison adds 1 for a line end and 0 otherwise. A line end at offset itself is not
  // counted, so it belongs to the line that it closes.
  for (size_t i = 0; i < offset; ++i) line += text[i] == '\n';
  return line;
}

std::vector<ParserCase> Cases() {
  // Built once, because the case needs it twice: as the text to parse and to work out the line of
  // its message.
  const std::string large = LargeFile();
  // The length cases sit right at the limit. " #" and 253 characters make 255, which passes, and
  // 254 make 256, which does not; " button = KEY_A #" is 17 characters, so 238 more reach 255 and
  // 239 exceed it, the carriage return not being counted. After a line that is too long the entry
  // still open is lost along with the rest of the file. Control and other unprintable bytes appear
  // as "?" in messages, and the expected texts write "\?" so that no trigraph can form.
  return {
      {"GoodEntries",
       "begin\n  prog = gen_zedo\n  remote = tv\n  button = KEY_PLAYPAUSE\n  config = play\nend\n"
       "begin\n  prog = gen_zedo\n  button = KEY_VOLUMEUP\n  config = volume-up\n"
       "  repeat = 2\n  delay = 3\nend\n" +
           Entry("KEY_GREEN", "2044") + Entry("red", "Channel-Down") + Entry("*", "menu"),
       {Row("tv", "KEY_PLAYPAUSE", 2037, 0, 0), Row("*", "KEY_VOLUMEUP", 2000, 2, 3),
        Row("*", "KEY_GREEN", 2044, 0, 0), Row("*", "red", 2016, 0, 0), Row("*", "*", 1996, 0, 0)},
       {}},
      {"EveryFunctionName",
       Entry("a", "play") + Entry("b", "pause") + Entry("c", "stop") + Entry("d", "rewind") +
           Entry("e", "forward") + Entry("f", "next") + Entry("g", "previous") +
           Entry("h", "channel-up") + Entry("i", "channel-down") + Entry("j", "volume-up") +
           Entry("k", "volume-down") + Entry("l", "ok") + Entry("m", "left") + Entry("n", "right") +
           Entry("o", "menu") + Entry("p", "zoom") + Entry("q", "Nothing") + Entry("r", "mute") +
           Entry("s", "shuffle") + Entry("t", "repeat") + Entry("u", "stop-after-current") +
           Entry("v", "fade-stop") + Entry("w", "start-of-list") + Entry("x", "end-of-list") +
           Entry("y", "show-player") + Entry("z", "Info"),
       {Row("*", "a", 2037, 0, 0), Row("*", "b", 2032, 0, 0), Row("*", "c", 2038, 0, 0),
        Row("*", "d", 2034, 0, 0), Row("*", "e", 2036, 0, 0), Row("*", "f", 2014, 0, 0),
        Row("*", "g", 2020, 0, 0), Row("*", "h", 2017, 0, 0), Row("*", "i", 2016, 0, 0),
        Row("*", "j", 2000, 0, 0), Row("*", "k", 2001, 0, 0), Row("*", "l", 2021, 0, 0),
        Row("*", "m", 2025, 0, 0), Row("*", "n", 2040, 0, 0), Row("*", "o", 1996, 0, 0),
        Row("*", "p", 2044, 0, 0), Row("*", "q", 0, 0, 0),    Row("*", "r", 2103, 0, 0),
        Row("*", "s", 2110, 0, 0), Row("*", "t", 2111, 0, 0), Row("*", "u", 2112, 0, 0),
        Row("*", "v", 2113, 0, 0), Row("*", "w", 2114, 0, 0), Row("*", "x", 2115, 0, 0),
        Row("*", "y", 2116, 0, 0), Row("*", "z", 2117, 0, 0)},
       {}},
      // Each function that takes a number, at the ends of its range; the name and the number
      // apart by blanks or tabs, the name in any case; without the number, the functions that
      // may go without one keep their first key codes.
      {"FunctionsWithTheirNumbers",
       ConfigEntries({"volume-up 1",
                      "volume-up 100",
                      "volume-down 5",
                      "Volume-Down \t 100",
                      "volume 0",
                      "volume 100",
                      "volume 050",
                      "seek +10",
                      "seek -1",
                      "SEEK\t+65535",
                      "seek -65535",
                      "next 1",
                      "next 65535",
                      "previous 3",
                      "track 1",
                      "track 65535",
                      "digit 0",
                      "digit 9",
                      "command 40000",
                      "command 65535",
                      "next",
                      "previous",
                      "volume-up",
                      "volume-down",
                      "seek +10 # ten seconds on",
                      "2103"}),
       {Bound("C0", 2100, 1),      Bound("C1", 2100, 100),    Bound("C2", 2101, 5),
        Bound("C3", 2101, 100),    Bound("C4", 2102, 0),      Bound("C5", 2102, 100),
        Bound("C6", 2102, 50),     Bound("C7", 2104, 10),     Bound("C8", 2105, 1),
        Bound("C9", 2104, 65535),  Bound("C10", 2105, 65535), Bound("C11", 2106, 1),
        Bound("C12", 2106, 65535), Bound("C13", 2107, 3),     Bound("C14", 2108, 1),
        Bound("C15", 2108, 65535), Bound("C16", 2109, 0),     Bound("C17", 2109, 9),
        Bound("C18", 2118, 40000), Bound("C19", 2118, 65535), Bound("C20", 2014, 0),
        Bound("C21", 2020, 0),     Bound("C22", 2000, 0),     Bound("C23", 2001, 0),
        Bound("C24", 2104, 10),    Bound("C25", 2103, 0)},
       {}},
      // Every way to get a number wrong skips its entry with a problem at the config line.
      {"MalformedNumbers",
       ConfigEntries(
           {"track",      "digit",         "volume",      "seek",        "command",
            "mute 3",     "play now",      "volume loud", "next 3x",     "seek +",
            "volume 101", "volume-up 0",   "track 0",     "track 65536", "track 99999999999",
            "digit 10",   "command 39999", "seek 5",      "seek +0",     "volume-up +5",
            "next -1",    "next 3 4",      "jump 3",      "2108",        "2100"}) +
           Entry("KEY_OK", "volume 7"),
       {Bound("KEY_OK", 2102, 7)},
       {ConfigProblem(ConfigLine(0), "track", "track needs a number from 1 to 65535"),
        ConfigProblem(ConfigLine(1), "digit", "digit needs a number from 0 to 9"),
        ConfigProblem(ConfigLine(2), "volume", "volume needs a number from 0 to 100"),
        ConfigProblem(ConfigLine(3), "seek", "seek needs + or - and a number from 1 to 65535"),
        ConfigProblem(ConfigLine(4), "command", "command needs a number from 40000 to 65535"),
        ConfigProblem(ConfigLine(5), "mute 3", "mute takes no argument"),
        ConfigProblem(ConfigLine(6), "play now", "play takes no argument"),
        ConfigProblem(ConfigLine(7), "volume loud", "'loud' is not a number"),
        ConfigProblem(ConfigLine(8), "next 3x", "'3x' is not a number"),
        ConfigProblem(ConfigLine(9), "seek +", "'+' is not a number"),
        ConfigProblem(ConfigLine(10), "volume 101", "volume takes a number from 0 to 100"),
        ConfigProblem(ConfigLine(11), "volume-up 0", "volume-up takes a number from 1 to 100"),
        ConfigProblem(ConfigLine(12), "track 0", "track takes a number from 1 to 65535"),
        ConfigProblem(ConfigLine(13), "track 65536", "track takes a number from 1 to 65535"),
        ConfigProblem(ConfigLine(14), "track 99999999999", "track takes a number from 1 to 65535"),
        ConfigProblem(ConfigLine(15), "digit 10", "digit takes a number from 0 to 9"),
        ConfigProblem(ConfigLine(16), "command 39999",
                      "command takes a number from 40000 to 65535"),
        ConfigProblem(ConfigLine(17), "seek 5", "seek needs + or - before the number"),
        ConfigProblem(ConfigLine(18), "seek +0", "seek takes a number from 1 to 65535"),
        ConfigProblem(ConfigLine(19), "volume-up +5", "volume-up takes a number without a sign"),
        ConfigProblem(ConfigLine(20), "next -1", "next takes a number without a sign"),
        ConfigProblem(ConfigLine(21), "next 3 4", "text after the number"),
        Message(ConfigLine(22), "unknown function 'jump'; the entry is skipped"),
        NotAFunction(ConfigLine(23), "2108"),
        NotAFunction(ConfigLine(24), "2100")}},
      {"CommentsBlankLinesAndCaseOfKeys",
       "# my remote\n\n   \nBEGIN  # the play button\n\tPROG=gen_zedo\n  Button =Ch#1\n"
       "  CONFIG= play # plays\n  # repeat = 5\nEnd\n",
       {Row("*", "Ch#1", 2037, 0, 0)},
       {}},
      {"CarriageReturnsAndByteOrderMark",
       "\xEF\xBB\xBF"
       "begin\r\nprog = gen_zedo\r\nbutton = KEY_OK\r\nconfig = ok\r\nend\r\n",
       {Row("*", "KEY_OK", 2021, 0, 0)},
       {}},
      {"OtherProgramsAreSkippedSilently",
       "begin\n prog = irexec\n button = KEY_POWER\n config = shutdown -h now\n"
       " flags = once\nend\n"
       "begin\n prog = vlc\n button = KEY_PLAY\n button = KEY_PAUSE\n config = key-play\n"
       " config = key-pause\n mode = x\n colour = red\nend\n" +
           Entry("KEY_STOP", "stop"),
       {Row("*", "KEY_STOP", 2038, 0, 0)},
       {}},
      {"UnknownKeyAndFunctionSkipOnlyTheirEntries",
       Entry("KEY_A", "play", " colour = red\n") + Entry("KEY_B", "jump") + Entry("KEY_C", "next"),
       {Row("*", "KEY_C", 2014, 0, 0)},
       {Message(5, "unknown key 'colour'; the entry is skipped"),
        Message(10, "unknown function 'jump'; the entry is skipped")}},
      {"NumbersOutOfRange",
       Entry("KEY_C", "play", " repeat = 65536\n") + Entry("KEY_D", "play", " delay = -1\n") +
           Entry("KEY_E", "2038", " repeat = 65535\n delay = 00000\n"),
       {Row("*", "KEY_E", 2038, 65535, 0)},
       {Message(5, "repeat '65536' is not a number from 0 to 65535; the entry is skipped"),
        Message(11, "delay '-1' is not a number from 0 to 65535; the entry is skipped")}},
      // A number binds only as the key code of a function: any other, such as the player's
      // own command number for Stop, would bind a button that does nothing.
      {"NumbersThatAreNoFunction",
       Entry("KEY_A", "40047") + Entry("KEY_B", "0") + Entry("KEY_C", "65536") +
           Entry("KEY_D", "1995") + Entry("KEY_E", "2044") + Entry("KEY_F", "1996"),
       {Row("*", "KEY_E", 2044, 0, 0), Row("*", "KEY_F", 1996, 0, 0)},
       {NotAFunction(4, "40047"), NotAFunction(9, "0"), NotAFunction(14, "65536"),
        NotAFunction(19, "1995")}},
      {"MissingLinesAndValues",
       "begin\n prog = gen_zedo\n config = play\nend\n"
       "begin\n prog = gen_zedo\n button = KEY_A\nend\n"
       "begin\n button = KEY_B\n config = play\nend\n"
       "begin\n prog = gen_zedo\n button =\n config = play\nend\n"
       "begin\n prog = gen_zedo\n button = KEY C\n config = play\nend\n",
       {},
       {Message(1, "no button line; the entry is skipped"),
        Message(5, "no config line; the entry is skipped"),
        Message(9, "no prog line; the entry is skipped"),
        Message(15, "no value for 'button'; the entry is skipped"),
        Message(20, "button 'KEY C' has a blank in its name; the entry is skipped"), kNoEntry}},
      // A NUL would cut the stored name short: KEY_PLAY would be bound without a word.
      {"ControlCharactersInNames",
       "begin\n prog = gen_zedo\n button = KEY_PLAY\0X\n config = play\nend\n"
       "begin\n prog = gen_zedo\n remote = tv\x7f\n button = KEY_STOP\n config = stop\nend\n"
       "begin\n prog = gen_zedo\n button = KEY_\x1bX\n config = play\nend\n"
       "begin\n prog = gen_zedo\n remote = \x01tv\n button = KEY_STOP\n config = stop\nend\n"s,
       {},
       {Message(3, "button 'KEY_PLAY?X' has a control character in its name; the entry is skipped"),
        Message(8, "remote 'tv?' has a control character in its name; the entry is skipped"),
        Message(14, "button 'KEY_?X' has a control character in its name; the entry is skipped"),
        Message(19, "remote '?tv' has a control character in its name; the entry is skipped"),
        kNoEntry}},
      {"UnsupportedFeatures",
       "include ~/.lircrc\n" + Entry("KEY_A", "play", " mode = menu\n") +
           Entry("KEY_B", "play", " flags = once\n") + Entry("KEY_C", "play", " button = KEY_D\n") +
           Entry("KEY_E", "play", " config = stop\n") + Entry("KEY_F", "play", " include x\n") +
           "begin menu\n" + Entry("KEY_G", "play") + "end menu\n" +
           Entry("KEY_H", "play", " repeat = 1\n repeat = 2\n") + Entry("KEY_I", "stop"),
       {Row("*", "KEY_I", 2038, 0, 0)},
       {Note(1, "include is not followed; the line is passed over"),
        Message(6, "'mode' is not supported; the entry is skipped"),
        Message(12, "'flags' is not supported; the entry is skipped"),
        Message(18, "button sequences are not supported; the entry is skipped"),
        Message(24, "several config lines are not supported; the entry is skipped"),
        Message(30, "include is not supported; the entry is skipped"),
        Message(33, "modes (begin NAME ... end NAME) are not supported; the entry is skipped"),
        Message(44, "'repeat' is given twice; the entry is skipped")}},
      // Lines outside blocks are other programs' to judge, but for "prog = gen_zedo": that block
      // lacks its begin.
      {"LinesOutsideBlocksAndUnclosedBlocks",
       "button = KEY_A\nhello\nend\n" + Entry("KEY_B", "play") +
           "begin\n prog = gen_zedo\n button = KEY_C\n config = play\n"
           "begin\n prog = gen_zedo\n button = KEY_D\n config = stop\n",
       {Row("*", "KEY_B", 2037, 0, 0)},
       {Note(1, "'button' is outside a begin/end block; the line is passed over"),
        Note(2, "'hello' is outside a begin/end block; the line is passed over"),
        Note(3, "end without begin; the line is passed over"),
        Message(13, "begin inside a block; the entry is skipped"),
        Message(13, "no end for this begin; the entry is skipped")}},
      {"OurBlockWithoutBegin",
       " PROG = Gen_Zedo\n button = KEY_A\n config = play\nend\n" + Entry("KEY_B", "stop"),
       {Row("*", "KEY_B", 2038, 0, 0)},
       {Message(1, "prog = gen_zedo outside a begin/end block; the line is ignored"),
        Note(2, "'button' is outside a begin/end block; the line is passed over"),
        Note(3, "'config' is outside a begin/end block; the line is passed over"),
        Note(4, "end without begin; the line is passed over")}},
      // Another program's shared lircrc: its include and its blocks hide nothing of ours and
      // are no problem of ours.
      {"SharedLircrcOfAnotherProgram",
       "include ~/.config/lircrc/irexec\nbegin\n prog = irexec\n button = KEY_POWER\n"
       " config = systemctl suspend\n flags = quit\nend\n" +
           Entry("KEY_BLUE", "stop"),
       {Row("*", "KEY_BLUE", 2038, 0, 0)},
       {Note(1, "include is not followed; the line is passed over")}},
      {"OneLineKeepsToTheOwnEntries",
       Entry("KEY_A", "play") + "#!gen_zedo no-built-in-buttons\n",
       {Row("*", "KEY_A", 2037, 0, 0), kOwnEntriesOnly},
       {}},
      {"OneLineLeavesARemoteAlone",
       "begin\n prog = gen_zedo\n remote = mceusb\n button = KEY_BLUE\n config = stop\nend\n"
       "  #!GEN_ZEDO   Ignore-Remote\tsamsung  \n",
       {Row("mceusb", "KEY_BLUE", 2038, 0, 0), Row("samsung", "*", 0, 0, 0)},
       {}},
      // Comments that merely look alike stay comments; faulty gen_zedo lines are problems.
      {"GenZedoCommentLines",
       "#!gen_zedox no-built-in-buttons\n# !gen_zedo no-built-in-buttons\n"
       "#gen_zedo no-built-in-buttons\n#!irexec no-built-in-buttons\n"
       "begin # !gen_zedo ignore-remote tv\nend\n"
       "#!gen_zedo\n#!gen_zedo no-built-in-buttons now\n#!gen_zedo ignore-remote\n"
       "#!gen_zedo ignore-remote tv dvd\n#!gen_zedo only\n" +
           Entry("KEY_A", "play"),
       {Row("*", "KEY_A", 2037, 0, 0)},
       {Message(5, "no prog line; the entry is skipped"),
        Message(7,
                "unknown #!gen_zedo line; write \"#!gen_zedo no-built-in-buttons\" or "
                "\"#!gen_zedo ignore-remote NAME\"; the line is ignored"),
        Message(8,
                "unknown #!gen_zedo line; write \"#!gen_zedo no-built-in-buttons\" or "
                "\"#!gen_zedo ignore-remote NAME\"; the line is ignored"),
        Message(9, "ignore-remote takes one remote name without blanks; the line is ignored"),
        Message(10, "ignore-remote takes one remote name without blanks; the line is ignored"),
        Message(11,
                "unknown #!gen_zedo line; write \"#!gen_zedo no-built-in-buttons\" or "
                "\"#!gen_zedo ignore-remote NAME\"; the line is ignored")}},
      // Inside a block the line would make an entry before the block's own.
      {"GenZedoLineInsideABlock",
       Entry("KEY_A", "play", "#!gen_zedo ignore-remote tv\n#!gen_zedo no-built-in-buttons\n"),
       {Row("*", "KEY_A", 2037, 0, 0)},
       {Message(5, "#!gen_zedo line inside a block; the line is ignored"),
        Message(6, "#!gen_zedo line inside a block; the line is ignored")}},
      // The line's remote is an entry of the file: it counts towards the limit.
      {"IgnoredRemoteCountsAsAnEntry",
       ManyEntries(256) + "#!gen_zedo ignore-remote tv\n",
       ManyRows(256),
       {Message(256 * 5 + 1, "more than 256 entries; the rest of the file is ignored")}},
      {"LineOfTheMostCharacters",
       Entry("KEY_A", "play", " #" + std::string(253, 'x') + "\n"),
       {Row("*", "KEY_A", 2037, 0, 0)},
       {}},
      {"LineTooLong",
       Entry("KEY_A", "play") + Entry("KEY_B", "play", " #" + std::string(254, 'x') + "\n") +
           Entry("KEY_C", "play"),
       {Row("*", "KEY_A", 2037, 0, 0)},
       {Message(10, "line longer than 255 characters; the rest of the file is ignored")}},
      // The limit counts a line's characters without its line end: CR LF as well as LF.
      {"CrLfLineOfTheMostCharacters",
       "begin\r\n prog = gen_zedo\r\n button = KEY_A #" + std::string(238, 'x') +
           "\r\n config = play\r\nend\r\n",
       {Row("*", "KEY_A", 2037, 0, 0)},
       {}},
      {"CrLfLineTooLong",
       "begin\r\n prog = gen_zedo\r\n button = KEY_A #" + std::string(239, 'x') +
           "\r\n config = play\r\nend\r\n",
       {},
       {Message(3, "line longer than 255 characters; the rest of the file is ignored"), kNoEntry}},
      {"MostEntries", ManyEntries(256), ManyRows(256), {}},
      {"TooManyEntries",
       ManyEntries(258),
       ManyRows(256),
       {Message(257 * 5, "more than 256 entries; the rest of the file is ignored")}},
      {"FileTooLarge",
       large,
       {Row("*", "KEY_PLAY", 2037, 0, 0)},
       {Message(LineOfByte(large, 65536),
                "file larger than 65536 bytes; the rest of the file is ignored")}},
      {"EmptyFile", "", {}, {kNoEntry}},
      {"OnlyOtherPrograms", "begin\n prog = vlc\n button = x\n config = y\nend\n", {}, {kNoEntry}},
      {"BinaryGarbage",
       "\x01\xff\xfe begin\0 =\x80\n\x7f\x7f\nend\0\n"s,
       {},
       {Note(1, "'\?\?\? begin?' is outside a begin/end block; the line is passed over"),
        Note(2, "'\?\?' is outside a begin/end block; the line is passed over"),
        Note(3, "'end?' is outside a begin/end block; the line is passed over"), kNoEntry}},
  };
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the bytes of the struct. It must stay in the namespace of ParserCase.
void PrintTo(const ParserCase& parserCase, std::ostream* out) { *out << parserCase.name; }

// Carries nothing but the parameter; both tests below run on it, so each case is parsed once with
// a callback and once without.
class ButtonMapParserTest : public testing::TestWithParam<ParserCase> {};

// What CollectMessage gathers during one parse. Notes are kept in messages too and counted beside
// it, so the number of problems is messages.size() less notes.
struct Collected {
  std::vector<std::string> messages;
  unsigned notes = 0;
};

// The parser's message callback. The context must point to a Collected, which the test passes
// along with this function; the text is copied, and the order of the calls is kept because the
// expected lists depend on it.
void CollectMessage(void* context, ButtonMapMessageKind kind, const char* message) {
  auto* collected = static_cast<Collected*>(context);
  collected->messages.push_back(message);
  // Adds 1 for a note and 0 for any other kind.
  collected->notes += kind == BUTTON_MAP_NOTE;
}

// Counts the notes of an expected list by their wording, since the list holds no kinds. The colon
// before "note" ties the match to the place behind the line number: "test.lircrc:1: note: include
// is not followed" counts, a message that merely holds the word does not.
unsigned NotesIn(const std::vector<std::string>& messages) {
  unsigned notes = 0;
  for (const std::string& message : messages)
    notes += message.find(": note: ") != std::string::npos;
  return notes;
}

// Writes the parsed table in the same form as the expected rows, in table order, so that a failed
// comparison shows readable text. Only the first count bindings are looked at.
std::vector<std::string> RowsOf(const ButtonMap& map) {
  std::vector<std::string> rows;
  for (unsigned i = 0; i < map.count; ++i) {
    const ButtonBinding& binding = map.bindings[i];
    // Row takes the argument last, after repeat and delay; all are numbers, so a swap would
    // compile and show only as failing rows.
    rows.push_back(Row(binding.remote, binding.button, binding.keyCode, binding.repeat,
                       binding.delay, binding.argument));
  }
  // Added after the loop, since the cases list it last.
  if (map.ownEntriesOnly) rows.push_back(kOwnEntriesOnly);
  return rows;
}

TEST_P(ButtonMapParserTest, GivesItsTableOrMessages) {
  const ParserCase& parserCase = GetParam();
  auto map = std::make_unique<ButtonMap>();
  Collected collected;
  // The length is passed separately, so a NUL inside the text does not end it, and the empty file
  // is parsed as 0 bytes.
  const unsigned problems =
      ParseButtonMap(kFile, parserCase.text.data(), static_cast<unsigned>(parserCase.text.size()),
                     map.get(), CollectMessage, &collected);
  EXPECT_EQ(RowsOf(*map), parserCase.rows);
  EXPECT_EQ(collected.messages, parserCase.messages);
  // Compares the notes counted by their kind with those counted by their wording. A message worded
  // as a note but sent as a problem, or the reverse, would pass the comparison of texts above and
  // fails here.
  EXPECT_EQ(collected.notes, NotesIn(parserCase.messages));
  // The return value leaves notes out: the case with lines outside blocks gives five messages,
  // three of them notes, and must return 2.
  EXPECT_EQ(problems, collected.messages.size() - collected.notes);
}

// A setup checks the text it would write without a message callback: the same table, the
// problems counted.
TEST_P(ButtonMapParserTest, GivesTheSameTableWithoutACallback) {
  const ParserCase& parserCase = GetParam();
  auto map = std::make_unique<ButtonMap>();
  // Neither a callback nor a context is given, so the parser has to keep its count without anyone
  // to report to.
  const unsigned problems =
      ParseButtonMap(kFile, parserCase.text.data(), static_cast<unsigned>(parserCase.text.size()),
                     map.get(), nullptr, nullptr);
  // Leaving out the callback must not change what is bound, nor whether the map keeps to its own
  // entries.
  EXPECT_EQ(RowsOf(*map), parserCase.rows);
  // No kinds are collected here, so the expected number comes from the wording alone. A shared
  // file whose one message is the note about include must return 0.
  EXPECT_EQ(problems, parserCase.messages.size() - NotesIn(parserCase.messages));
}

// Runs every case through both tests of the fixture. GoogleTest needs case names that are unique
// and made of letters, digits and underscores, since they become part of the test names.
INSTANTIATE_TEST_SUITE_P(Files, ButtonMapParserTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ParserCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
