// Edits of many generated lircrc files, from a fixed seed: blocks of gen_zedo and of other
// programs, skipped blocks, modes (some left open), ignore-remote lines, comments, blank and
// unknown lines, CR LF or LF, a byte-order mark, no final newline. Every edit must give the
// binding set (once, and found first by a press) or remove it, and make no new problem.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "plugin/user_files/lircrc_document.h"
#include "tests/documents/edit_invariant.h"
#include "tests/documents/lircrc_reading.h"

namespace lircrc_random_edit_tests {

// Runs a long series of edits on generated text: FileMaker draws a file, a binding and a choice of
// set or remove, LircrcDocument makes the edit, and Parse reads the bytes before and after it for
// comparison. Every draw comes from the one random_ of one maker, so adding, dropping or
// reordering a draw changes the files that follow. The lists of names are short and repeat words
// in another case, so that edits meet existing bindings and duplicates.
const std::vector<std::string> kRemotes = {"mce", "MCE", "tv", "*"};
const std::vector<std::string> kButtons = {"Blue", "blue", "OK", "Green"};
// Each of these must give a row when read, because the test takes front() of RowsOf for the
// binding it wants, which is undefined on an empty vector.
const std::vector<std::string> kConfigs = {"stop", "play", "seek -5", "volume 40", "nothing"};

class FileMaker {
 public:
  explicit FileMaker(unsigned seed) : random_(seed) {}

  // Joins 0 to 8 pieces, so an empty file is possible, then varies the whole text. The mark goes
  // on last so that it stays at the very start; on an empty text it is the whole file.
  std::string File() {
    std::string text;
    int pieces = Below(9);
    for (int piece = 0; piece < pieces; ++piece) text += Piece();
    if (Below(2)) text = WithCrLf(text);
    if (Below(4) == 0) text = WithoutFinalNewline(text);
    if (Below(4) == 0) text = kByteOrderMark + text;
    return text;
  }

  LircrcBinding Binding() {
    return {Pick(kRemotes), Pick(kButtons), Pick(kConfigs), static_cast<unsigned>(Below(3)),
            static_cast<unsigned>(Below(3))};
  }

  // Both bounds of the distribution are inclusive, so Below(9) gives 0 to 8, and limit must be at
  // least 1. Standard libraries may map the same seed to different numbers here.
  int Below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random_); }

 private:
  const std::string& Pick(const std::vector<std::string>& words) {
    return words[static_cast<size_t>(Below(static_cast<int>(words.size())))];
  }

  std::string Piece() {
    switch (Below(10)) {
      case 0:
        return "# a comment\n";
      case 1:
        return "\n";
      case 2:
        return "something odd\n";
      case 3:
        return "#!gen_zedo ignore-remote " + Pick(kRemotes) + "\n";
      case 4:
        return "begin\n  prog = irexec\n  button = " + Pick(kButtons) + "\n  config = ls\nend\n";
      case 5:
        // The two lines are drawn apart, so a mode may stay open to the end of the file or close
        // without having been opened.
        return Below(2) ? "begin vlc\n" : "end vlc\n";
      default:
        return OurBlock();
    }
  }

  std::string OurBlock() {
    const char* indent = Below(2) ? "    " : "\t";
    const char* equals = Below(2) ? " = " : "=";
    std::string block = "begin\n";
    block += std::string(indent) + "prog" + equals + "gen_zedo\n";
    if (Below(3)) block += std::string(indent) + "remote" + equals + Pick(kRemotes) + "\n";
    block += std::string(indent) + "button" + equals + Pick(kButtons) + "   # which\n";
    if (Below(4) == 0) block += std::string(indent) + "# inside\n";
    block += std::string(indent) + "config" + equals + Pick(kConfigs) + "\n";
    if (Below(2))
      block += std::string(indent) + "repeat" + equals + std::to_string(Below(3)) + "\n";
    if (Below(2)) block += std::string(indent) + "delay" + equals + std::to_string(Below(3)) + "\n";
    if (Below(8) == 0) block += std::string(indent) + "flags = quit\n";
    return block + "end\n";
  }

  std::mt19937 random_;
};

std::string Lower(std::string text) {
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

// The rows whose remote and button are these names, ASCII case ignored as by the library (in
// lower case: an edit keeps the names as the file spells them).
std::vector<std::string> RowsNamed(const ParsedMap& map, const LircrcBinding& binding) {
  std::vector<std::string> named;
  for (const std::string& row : map.rows) {
    std::istringstream words(row);
    std::string remote, button;
    words >> remote >> button;
    // The * is compared as plain text: a row for * does not count as one for mce.
    if (Lower(remote) == Lower(binding.remote) && Lower(button) == Lower(binding.button)) {
      named.push_back(Lower(row));
    }
  }
  return named;
}

TEST(LircrcRandomEdits, EachEditGivesTheBindingWantedAndNoNewProblem) {
  FileMaker maker(20261217);
  for (int round = 0; round < 3000; ++round) {
    std::string original = maker.File();
    LircrcBinding binding = maker.Binding();
    bool remove = maker.Below(3) == 0;
    SCOPED_TRACE("round " + std::to_string(round) + (remove ? ", remove " : ", set ") +
                 binding.remote + " " + binding.button + "\n" + original);
    ParsedMap before = Parse(original);
    LircrcDocument document(original);
    if (remove) {
      bool removed = document.RemoveBinding(binding.remote, binding.button);
      EXPECT_EQ(removed, !RowsNamed(before, binding).empty());
      EXPECT_TRUE(RowsNamed(Parse(document.bytes()), binding).empty()) << document.bytes();
      // A second removal must find nothing, so the first has to take every matching block,
      // duplicates included.
      EXPECT_FALSE(document.RemoveBinding(binding.remote, binding.button));
    } else {
      bool wasBound = !RowsNamed(before, binding).empty();
      document.SetBinding(binding);
      std::string wanted = Lower(RowsOf({binding}).front());
      EXPECT_EQ(RowsNamed(Parse(document.bytes()), binding), std::vector<std::string>{wanted})
          << document.bytes();
      // A binding that was already there may keep its place behind another row that the same press
      // finds, so only a new one must be found first.
      if (!wasBound) {
        EXPECT_EQ(Lower(LookUp(document.bytes(), binding.remote, binding.button)), wanted)
            << document.bytes();
      }
      std::string once = document.bytes();
      document.SetBinding(binding);
      EXPECT_EQ(document.bytes(), once);
    }
    EXPECT_TRUE(NoNewMessages(before, Parse(document.bytes()))) << document.bytes();
    EXPECT_EQ(document.bytes().starts_with(kByteOrderMark), original.starts_with(kByteOrderMark));
    // EXPECT failures do not end the test, so the loop stops itself after the first bad round.
    if (HasFailure()) break;
  }
}

}  // namespace lircrc_random_edit_tests
