// The check of a map before it is saved, by the IR library's own reading: a block the library
// would not read (past its 64 KiB or 256 entries) stops the save; a line of 255 characters,
// which it reads, is no obstacle; a UTF-16 map without a byte-order mark stays UTF-16.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/user_files/file_text_encoding.h"
#include "plugin/user_files/lircrc_document.h"
#include "plugin/user_files/map_save_check.h"
#include "tests/documents/lircrc_reading.h"

namespace map_save_check_tests {

std::string Block(const std::string& button, const std::string& config) {
  return "begin\n prog = gen_zedo\n button = " + button + "\n config = " + config + "\nend\n";
}

std::string Entries(int count) {
  std::string text;
  for (int index = 0; index < count; ++index) text += Block("B" + std::to_string(index), "play");
  return text;
}

// The file padded with comment lines to size bytes.
std::string PaddedTo(std::string text, size_t size) {
  const std::string line = "# " + std::string(60, 'x') + "\n";
  while (text.size() + line.size() <= size) text += line;
  return text + std::string(size - text.size(), '\n');
}

struct LimitCase {
  const char* name;
  std::string file;
  bool refused;
};

TEST(MapSaveCheckTest, ABindingTheLibraryWouldNotReadStopsTheSave) {
  const LircrcBinding added{"mce", "KEY_NEW", "stop", 0, 0};
  const std::vector<LimitCase> cases = {
      {"few entries", Entries(3), false},
      {"255 entries", Entries(255), false},
      {"256 entries", Entries(256), true},
      {"well below 64 KiB", PaddedTo(Entries(2), 60000), false},
      {"near 64 KiB", PaddedTo(Entries(2), 65500), true},
  };
  for (const LimitCase& test : cases) {
    LircrcDocument document(test.file);
    document.SetBinding(added);
    const std::string problem = MapSaveProblem(test.file, document.bytes(), {{added, false}});
    EXPECT_EQ(!problem.empty(), test.refused) << test.name << ": " << problem;
  }
}

TEST(MapSaveCheckTest, ChangesThatReadBackAsMeantPass) {
  const std::string file = Block("KEY_A", "play") + Block("KEY_B", "stop");
  const LircrcBinding edited{"*", "KEY_A", "seek -10", 1, 2};
  LircrcDocument document(file);
  document.SetBinding(edited);
  document.RemoveBinding("*", "KEY_B");
  EXPECT_EQ(
      MapSaveProblem(file, document.bytes(), {{edited, false}, {{"*", "KEY_B", "", 0, 0}, true}}),
      "");
  // The same changes claimed over bytes that do not hold them are refused.
  EXPECT_NE(MapSaveProblem(file, file, {{edited, false}}), "");
  EXPECT_NE(MapSaveProblem(file, file, {{{"*", "KEY_B", "", 0, 0}, true}}), "");
}

// The library reads a line of 255 characters and stops at one of 256: a block after the first is
// edited and removed in place, never shadowed by a new one above it.
TEST(MapSaveCheckTest, ALineOf255CharactersIsNotTooLong) {
  const std::string longLine = "# " + std::string(253, 'x') + "\n";
  ASSERT_EQ(longLine.size(), 256u);
  const std::string file = Block("KEY_A", "play") + longLine + Block("KEY_B", "stop");
  ASSERT_EQ(Parse(file).rows.size(), 2u);
  const LircrcBinding edited{"*", "KEY_B", "pause", 0, 0};
  LircrcDocument document(file);
  document.SetBinding(edited);
  EXPECT_EQ(document.bytes(), Block("KEY_A", "play") + longLine + Block("KEY_B", "pause"));
  EXPECT_EQ(MapSaveProblem(file, document.bytes(), {{edited, false}}), "");
  LircrcDocument removing(file);
  EXPECT_TRUE(removing.RemoveBinding("*", "KEY_B"));
  EXPECT_EQ(Parse(removing.bytes()).rows.size(), 1u);
  // One more character: the library stops there, and the block after it is not read.
  const std::string tooLong = Block("KEY_A", "play") + "#" + longLine + Block("KEY_B", "stop");
  EXPECT_EQ(Parse(tooLong).rows.size(), 1u);
}

// Detected as the library detects it, by the zero bytes of its first character; edited in its
// own byte order, still without a mark.
TEST(MapSaveCheckTest, Utf16WithoutAMarkIsEditedAsUtf16) {
  const std::string text = Block("KEY_A", "play");
  for (const bool bigEndian : {false, true}) {
    const std::string file = Utf16FromUtf8(text, bigEndian);
    ASSERT_EQ(EncodingOf(file), bigEndian ? FileEncoding::kUtf16BigEndianWithoutMark
                                          : FileEncoding::kUtf16LittleEndianWithoutMark);
    LircrcDocument document(file);
    document.SetBinding({"*", "KEY_A", "stop", 0, 0});
    LircrcDocument expected(text);
    expected.SetBinding({"*", "KEY_A", "stop", 0, 0});
    EXPECT_EQ(document.bytes(), Utf16FromUtf8(expected.bytes(), bigEndian));
  }
}

}  // namespace map_save_check_tests
