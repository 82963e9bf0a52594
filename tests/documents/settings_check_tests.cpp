// settings.ini as the setup shows and saves it, by the IR library's own reading: every bad line
// is named with the page's other values as the library keeps them, and a value the library
// would refuse or read otherwise is never written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/user_files/file_text_encoding.h"
#include "plugin/user_files/settings_check.h"

namespace settings_check_tests {

const std::string kGood =
    "[display]\nshow = no\nposition = top\nseconds = 2.5\n"
    "[server]\naddress = 10.0.0.2:9000\n";

struct BadLine {
  const char* name;
  std::string file;
  const char* problem;  // a part of the library's message
  SettingsValues values;
};

// Each kind of line the library refuses: its key keeps the library's default, the other lines
// count, and the problem is named with its line.
TEST(SettingsCheckTest, EachBadLineIsNamedAndTheRestReadAsTheLibraryDoes) {
  const std::string rest = "position = top\nseconds = 2.5\n";
  const SettingsValues keptRest{"", true, 1, "2.5"};
  const std::vector<BadLine> cases = {
      {"show", "[display]\nshow = ja\n" + rest, "settings.ini:2: show is yes or no", keptRest},
      {"seconds", "[display]\n" + rest + "seconds = 1e1\n", "settings.ini:4: seconds is a number",
       keptRest},
      {"range", "[display]\n" + rest + "seconds = 31\n", "seconds is from 0.5 to 30", keptRest},
      {"key", "[display]\nsize = 3\n" + rest, "unknown key 'size'", keptRest},
      {"section", "[colours]\nshow = no\n[display]\n" + rest, "unknown section", keptRest},
      {"outside", "show = no\n[display]\n" + rest, "outside a section", keptRest},
      {"address", "[server]\naddress = [::1\n[display]\n" + rest, "cannot be used", keptRest},
      {"control", "[display]\nshow = \x01no\n" + rest, "control character", keptRest},
      {"long", "[display]\n; " + std::string(400, 'x') + "\n" + rest, "longer than 400", keptRest},
      {"not a line", "[display]\njust words\n" + rest, "is not a [section]", keptRest},
      {"utf16", Utf16FromUtf8("[display]\r\nshow = no\r\n", false), "without a byte-order mark",
       SettingsValues{"", true, 0, "1.5"}},
  };
  for (const BadLine& test : cases) {
    const SettingsReading reading = ReadSettingsAsLibrary(test.file);
    ASSERT_FALSE(reading.problems.empty()) << test.name;
    EXPECT_NE(reading.problems.front().find(test.problem), std::string::npos)
        << test.name << ": " << reading.problems.front();
    EXPECT_EQ(reading.values, test.values) << test.name;
    EXPECT_FALSE(reading.values.seconds.empty()) << test.name;
  }
}

TEST(SettingsCheckTest, SecondsShowAsWritten) {
  EXPECT_EQ(SecondsText(750), "0.75");
  EXPECT_EQ(SecondsText(500), "0.5");
  EXPECT_EQ(SecondsText(30000), "30");
  EXPECT_EQ(SecondsText(1234), "1.234");
  EXPECT_EQ(ReadSettingsAsLibrary("[display]\nseconds = .75\n").values.seconds, "0.75");
}

struct BadValue {
  const char* address;
  const char* seconds;
  const char* problem;
};

// Each value the library would refuse or read as something else: nothing to save, and why.
TEST(SettingsCheckTest, AValueTheLibraryWouldNotReadAsTypedIsNotSaved) {
  const SettingsReading read = ReadSettingsAsLibrary(kGood);
  const std::vector<BadValue> cases = {
      {"10.0.0.2:9000", "1e1", "seconds is a number such as 1.5, not '1e1'"},
      {"10.0.0.2:9000", "nan", "not 'nan'"},
      {"10.0.0.2:9000", "0x1A", "not '0x1A'"},
      {"10.0.0.2:9000", "+3", "not '+3'"},
      {"10.0.0.2:9000", "0.4", "from 0.5 to 30"},
      {"10.0.0.2:9000", "30.5", "from 0.5 to 30"},
      {"10.0.0.2:9000", "", "not ''"},
      {"10.0.0.2:9000", "2 # two", "; or #"},
      {"192.168.1.5;9000", "2.5", "; or #"},
      {"host#9000", "2.5", "; or #"},
      {"host:99999", "2.5", "cannot be used"},
      {"[::1", "2.5", "cannot be used"},
  };
  for (const BadValue& test : cases) {
    SettingsValues shown = read.values;
    shown.address = test.address;
    shown.seconds = test.seconds;
    std::string problem;
    EXPECT_EQ(SettingsBytesToSave(kGood, read.values, shown, problem), kGood) << test.seconds;
    EXPECT_NE(problem.find(test.problem), std::string::npos)
        << test.address << " " << test.seconds << ": " << problem;
  }
}

struct GoodValue {
  SettingsValues shown;
  std::string saved;
};

TEST(SettingsCheckTest, GoodValuesAreSavedAndReadBackAsShown) {
  const SettingsReading read = ReadSettingsAsLibrary(kGood);
  const std::vector<GoodValue> cases = {
      {{"10.0.0.2:9000", false, 1, "0.5"},
       "[display]\nshow = no\nposition = top\nseconds = 0.5\n[server]\naddress = 10.0.0.2:9000\n"},
      {{"10.0.0.2:9000", false, 1, "30"},
       "[display]\nshow = no\nposition = top\nseconds = 30\n[server]\naddress = 10.0.0.2:9000\n"},
      {{"myhost", true, 2, "2.5"},
       "[display]\nshow = yes\nposition = centre\nseconds = 2.5\n[server]\naddress = myhost\n"},
      {{"", false, 1, "2.5"},
       "[display]\nshow = no\nposition = top\nseconds = 2.5\n[server]\naddress = "
       "127.0.0.1:8765\n"},
  };
  for (const GoodValue& test : cases) {
    std::string problem;
    const std::string saved = SettingsBytesToSave(kGood, read.values, test.shown, problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(saved, test.saved);
    const SettingsReading back = ReadSettingsAsLibrary(saved);
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.values.show, test.shown.show);
    EXPECT_EQ(back.values.position, test.shown.position);
  }
}

// A problem the file has already does not stop saving another value, and stays as it was.
TEST(SettingsCheckTest, AnOldProblemDoesNotStopAnotherChange) {
  const std::string file = "[display]\nshow = ja\nseconds = 2\n";
  const SettingsReading read = ReadSettingsAsLibrary(file);
  SettingsValues shown = read.values;
  shown.seconds = "3";
  std::string problem;
  EXPECT_EQ(SettingsBytesToSave(file, read.values, shown, problem),
            "[display]\nshow = ja\nseconds = 3\n");
  EXPECT_EQ(problem, "");
}

// '#' starts a comment as ';' does: a key's comment is kept, a section with one is that section.
TEST(SettingsCheckTest, HashCommentsAreReadAsTheLibraryReadsThem) {
  const std::string file = "[display] # mine\nshow = yes\nseconds = 2 # note\n";
  const SettingsReading read = ReadSettingsAsLibrary(file);
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(read.values.seconds, "2");
  SettingsValues shown = read.values;
  shown.seconds = "3";
  shown.position = 1;
  std::string problem;
  EXPECT_EQ(SettingsBytesToSave(file, read.values, shown, problem),
            "[display] # mine\nshow = yes\nseconds = 3 # note\nposition = top\n");
  EXPECT_EQ(problem, "");
}

// A file of one zero byte is read as UTF-8, but any line added would make the library take it
// for UTF-16: the save is refused in plain words, the file kept.
TEST(SettingsCheckTest, AnEditThatWouldChangeTheEncodingIsNotSaved) {
  const std::string file(1, '\0');
  const SettingsReading read = ReadSettingsAsLibrary(file);
  SettingsValues shown = read.values;
  shown.show = !read.values.show;
  std::string problem;
  EXPECT_EQ(SettingsBytesToSave(file, read.values, shown, problem), file);
  EXPECT_NE(problem.find("starts with a zero byte"), std::string::npos) << problem;
}

// UTF-16 with its mark, which the library reads, is edited and written back in its own byte
// order: only the changed line is new.
TEST(SettingsCheckTest, Utf16IsWrittenBackAsUtf16) {
  for (const bool bigEndian : {false, true}) {
    const std::string file =
        Utf16FromUtf8("\xEF\xBB\xBF; mine\r\n[display]\r\nshow = no\r\nseconds = 2\r\n", bigEndian);
    const SettingsReading read = ReadSettingsAsLibrary(file);
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    EXPECT_FALSE(read.values.show);
    SettingsValues shown = read.values;
    shown.seconds = "4";
    std::string problem;
    const std::string saved = SettingsBytesToSave(file, read.values, shown, problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(saved,
              Utf16FromUtf8("\xEF\xBB\xBF; mine\r\n[display]\r\nshow = no\r\nseconds = 4\r\n",
                            bigEndian));
    const SettingsReading back = ReadSettingsAsLibrary(saved);
    EXPECT_TRUE(back.problems.empty()) << back.problems.front();
    EXPECT_EQ(back.values.seconds, "4");
  }
}

}  // namespace settings_check_tests
