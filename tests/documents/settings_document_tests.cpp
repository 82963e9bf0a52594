// Editing settings.ini one key at a time: the IR library's parser reads the value set and
// every other setting as before, and every byte outside the key's line is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "irremote/settings/settings_parser.h"
#include "plugin/user_files/settings_document.h"
#include "tests/documents/edit_invariant.h"

namespace settings_document_tests {

using namespace std::string_literals;

// Compares what the library's parser reads from settings text before and after SettingsDocument
// sets one key. The first test crosses kFixtures, kVariants and kSets: ReadSettings reads both
// texts, the set's expect function changes a copy of the earlier settings, and Describe turns the
// results into strings to compare. CountProblem adds to the counter that ReadSettings passes as
// context, which must be an unsigned. The second test takes kExactCases and compares bytes
// instead, for layouts where the place and spacing of the new text matter.
void CountProblem(void* context, const char*) { ++*static_cast<unsigned*>(context); }

struct Read {
  Settings settings;
  unsigned problems = 0;
};

Read ReadSettings(const std::string& text) {
  Read read;
  ParseSettings("settings.ini", reinterpret_cast<const unsigned char*>(text.data()),
                static_cast<unsigned>(text.size()), &read.settings, CountProblem, &read.problems);
  return read;
}

// One string lets a failed comparison print these settings at once. The host and port are read
// only when hasAddress is set, so leftovers in an unset address cannot cause a difference.
std::string Describe(const Settings& s) {
  return "show " + std::to_string(s.display.show) + ", position " +
         std::to_string(s.display.position) + ", ms " + std::to_string(s.display.milliseconds) +
         ", address " +
         (s.hasAddress ? std::string(s.address.host) + ":" + std::to_string(s.address.port)
                       : std::string("none"));
}

// Show and position are there to be rewritten, one with a comment after it and one in another case
// without spaces; seconds stands only in a comment, so setting it has to add a line.
const std::string kFile =
    "; my settings\n"                       // 1
    "[display]\n"                           // 2
    "show = yes   ; or no\n"                // 3
    "Position=top\n"                        // 4
    "; seconds = 3\n"                       // 5
    "\n"                                    // 6
    "[server]\n"                            // 7
    "address = 127.0.0.1:9000   # home\n";  // 8

// Has no [server], so setting address here must add the section as well as the key.
const std::string kDisplayOnly =
    "[DISPLAY]\n"   // 1
    "show = no\n";  // 2

struct Fixture {
  const char* name;
  std::string text;
};

const std::vector<Fixture> kFixtures = {
    {"both sections", kFile}, {"one section", kDisplayOnly}, {"empty", ""}};

struct Variant {
  const char* name;
  std::string (*make)(const std::string&);
};

const std::vector<Variant> kVariants = {
    {"LF", [](const std::string& t) { return t; }},
    {"CR LF", WithCrLf},
    {"no final newline", WithoutFinalNewline},
    {"byte-order mark, CR LF", [](const std::string& t) { return kByteOrderMark + WithCrLf(t); }},
};

struct SetCase {
  const char* section;
  const char* key;
  const char* value;
  // Makes the change to the settings read before the edit that the edit itself should cause.
  std::function<void(Settings&)> expect;
};

const std::vector<SetCase> kSets = {
    {"display", "show", "no", [](Settings& s) { s.display.show = 0; }},
    {"display", "position", "centre", [](Settings& s) { s.display.position = IR_DISPLAY_CENTRE; }},
    {"display", "seconds", "2.5", [](Settings& s) { s.display.milliseconds = 2500; }},
    {"server", "address", "[::1]:8766",
     [](Settings& s) {
       // Set by hand, since Describe prints none for the address while this is 0.
       s.hasAddress = 1;
       LircParseAddress("[::1]:8766", &s.address);
     }},
};

// The file's first line ends with CR LF, or it has no line end yet.
bool UsesCrLf(const std::string& text) {
  size_t newline = text.find('\n');
  // Only the first line end is looked at: "a\r\nb\n" has it at 2 with a CR at 1, so the result is
  // true. The newline > 0 test keeps the index from going below the start when the text begins
  // with a line feed.
  return newline == std::string::npos || (newline > 0 && text[newline - 1] == '\r');
}

TEST(SettingsDocument, EverySetReadsBackWithNothingElseChanged) {
  for (const Fixture& fixture : kFixtures) {
    for (const Variant& variant : kVariants) {
      std::string original = variant.make(fixture.text);
      for (const SetCase& set : kSets) {
        SCOPED_TRACE(std::string(fixture.name) + ", " + variant.name + ": " + set.section + " " +
                     set.key);
        SettingsDocument document(original);
        EXPECT_TRUE(document.Set(set.section, set.key, set.value));
        Read before = ReadSettings(original);
        Read after = ReadSettings(document.bytes());
        // Starting from the earlier settings makes a change to another setting that Describe
        // prints show up as a difference.
        Settings expected = before.settings;
        set.expect(expected);
        EXPECT_EQ(Describe(after.settings), Describe(expected));
        EXPECT_EQ(after.problems, 0u);
        EXPECT_EQ(document.bytes().starts_with(kByteOrderMark),
                  original.starts_with(kByteOrderMark));
        EXPECT_TRUE(ChangedWithinOneLine(original, document.bytes()));
        if (UsesCrLf(original)) {
          EXPECT_EQ(BareLineFeeds(document.bytes()), BareLineFeeds(original));
        } else {
          // Here each added line must end in a bare line feed: adding seconds to kFile takes the
          // line feeds from 8 to 9, so both differences are 1. A rewritten line gives 0 on both
          // sides.
          EXPECT_EQ(BareLineFeeds(document.bytes()) - BareLineFeeds(original),
                    std::count(document.bytes().begin(), document.bytes().end(), '\n') -
                        std::count(original.begin(), original.end(), '\n'));
        }
      }
    }
  }
}

struct ExactCase {
  const char* name;
  std::string original;
  SetCase set;
  std::string expected;
  // The lines of the original that the set may change (first > last: an insertion).
  size_t first;
  size_t last;
  // False where no edit keeps the encoding that the library finds: the bytes are kept.
  bool made = true;
};

// Fills the expect field, which ExactResults does not call.
const auto kAnything = [](Settings&) {};

const std::vector<ExactCase> kExactCases = {
    {"a value rewritten, its spacing and comment kept",
     kFile,
     {"display", "show", "no", kAnything},
     "; my settings\n[display]\nshow = no   ; or no\nPosition=top\n; seconds = 3\n\n[server]\n"
     "address = 127.0.0.1:9000   # home\n",
     3,
     3},
    {"a key in any case rewritten",
     WithCrLf(kFile),
     {"display", "position", "bottom", kAnything},
     WithCrLf("; my settings\n[display]\nshow = yes   ; or no\nPosition=bottom\n; seconds = 3\n\n"
              "[server]\naddress = 127.0.0.1:9000   # home\n"),
     4,
     4},
    {"a new key after the section's last key, before its comments and blank lines",
     kFile,
     {"display", "seconds", "2", kAnything},
     "; my settings\n[display]\nshow = yes   ; or no\nPosition=top\nseconds = 2\n; seconds = 3\n"
     "\n[server]\naddress = 127.0.0.1:9000   # home\n",
     5,
     4},
    {"the later of two lines of a key rewritten",
     "[server]\naddress = a\naddress = b\n",
     {"server", "address", "c", kAnything},
     "[server]\naddress = a\naddress = c\n",
     3,
     3},
    {"an empty value filled",
     "[display]\r\nseconds=;soon\r\n",
     {"display", "seconds", "4", kAnything},
     "[display]\r\nseconds= 4;soon\r\n",
     2,
     2},
    {"a new key after a last line without its end",
     "[server]\r\n# where\r\n[display]",
     {"display", "show", "no", kAnything},
     "[server]\r\n# where\r\n[display]\r\nshow = no\r\n",
     4,
     3},
    {"a missing section added at the end, a blank line apart",
     kDisplayOnly,
     {"server", "address", "pi.local", kAnything},
     kDisplayOnly + "\n[server]\naddress = pi.local\n",
     3,
     2},
    {"a section of another name is not the key's",
     "[serverx]\naddress = x\n",
     {"server", "address", "y", kAnything},
     "[serverx]\naddress = x\n\n[server]\naddress = y\n",
     3,
     2},
    {"an empty file: the section and its key with CR LF",
     "",
     {"display", "show", "no", kAnything},
     "[display]\r\nshow = no\r\n",
     1,
     0},
    {"a byte-order mark kept before a new section",
     kByteOrderMark,
     {"display", "seconds", "1", kAnything},
     kByteOrderMark + "[display]\r\nseconds = 1\r\n",
     2,
     1},
    {"a section line with a control character is skipped: the key stays in the section above",
     "[server]\n[\0]\naddress=x\n"s,
     {"server", "address", "y", kAnything},
     "[server]\n[\0]\naddress=y\n"s,
     3,
     3},
    {"a section skipped for its control character is not the key's",
     "[server]\n[display\x7F]\nshow=no\n",
     {"display", "show", "yes", kAnything},
     "[server]\n[display\x7F]\nshow=no\n\n[display]\nshow = yes\n",
     4,
     3},
    {"a section line longer than the library reads is skipped",
     "[display]\n[server] ;" + std::string(400, '-') + "\nshow=no\n",
     {"display", "show", "yes", kAnything},
     "[display]\n[server] ;" + std::string(400, '-') + "\nshow=yes\n",
     3,
     3},
    {"a file of one zero byte, which any line added would make UTF-16, is kept",
     std::string(1, '\0'),
     {"display", "show", "no", kAnything},
     std::string(1, '\0'),
     1,
     0,
     false},
};

TEST(SettingsDocument, ExactResults) {
  for (const ExactCase& test : kExactCases) {
    SCOPED_TRACE(test.name);
    SettingsDocument document(test.original);
    EXPECT_EQ(document.Set(test.set.section, test.set.key, test.set.value), test.made);
    EXPECT_EQ(document.bytes(), test.expected);
    // Checks the table's line numbers against the same edit; the case that is not made passes 1
    // and 0, as nothing changes.
    EXPECT_TRUE(ChangedOnlyLines(test.original, document.bytes(), test.first, test.last));
  }
}

}  // namespace settings_document_tests
