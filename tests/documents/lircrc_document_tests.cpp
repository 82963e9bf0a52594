// Editing a lircrc file one gen_zedo binding at a time: the IR library's parser reads the
// bindings wanted from the result, and every byte outside the touched block is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plugin/user_files/lircrc_document.h"
#include "tests/documents/edit_invariant.h"
#include "tests/documents/lircrc_reading.h"

namespace lircrc_document_tests {

// The line (from 1) of the first line after line `begin` that is "end".
size_t EndLineOf(const std::string& text, size_t begin) {
  for (size_t line = begin + 1;; ++line) {
    size_t start = LineStart(text, line);
    if (start >= text.size()) return line;
    // In a last line without a line end find gives npos; the count is then far too large, and
    // substr cuts it to the rest of the text.
    std::string content = text.substr(start, text.find('\n', start) - start);
    // Blanks and the CR are dropped, so an indented or CR LF "end" is found, while "end vlc",
    // which closes a mode, becomes "endvlc" and is passed over.
    content.erase(std::remove_if(content.begin(), content.end(),
                                 [](char c) { return c == ' ' || c == '\t' || c == '\r'; }),
                  content.end());
    if (content == "end") return line;
  }
}

bool IsBlankLineAt(const std::string& text, size_t line) {
  size_t start = LineStart(text, line);
  // The position after the final line end is no line, so it does not count as blank. Without this
  // the empty text there would pass the test below.
  if (start >= text.size()) return false;
  std::string content = text.substr(start, text.find('\n', start) - start);
  // The CR counts as blank, so an empty line is recognised in the CR LF variants as well.
  return content.find_first_not_of(" \t\r") == std::string::npos;
}

// A user's file, written with LF; its variants are made from it.
struct Fixture {
  // The name goes into the trace of a failed check together with the variant and the operation.
  const char* name;
  std::string text;
  // What the parser reads from text, in the file's order. It includes what no block states: an
  // ignore-remote line reads as button "*" with "nothing", and a block without a remote has "*".
  std::vector<LircrcBinding> bindings;
  // The binding that rebinding and removing touch, and the line of its begin.
  std::optional<size_t> target;
  // Counted from 1 and good for each variant, because the variants change line ends or add a mark
  // but move no line to another number. It stays 0 where there is no target.
  size_t targetLine = 0;
};

const std::vector<Fixture>& Fixtures() {
  // The first file has the target in the middle, without repeat and delay lines, under a comment
  // and above a blank line. In the second the target is the last block, so an edit meets the end
  // of the file. The last two have nothing of gen_zedo to touch and take new bindings alone.
  static const std::vector<Fixture> fixtures = {
      {"others, comments, blank and unknown lines",
       "# My remotes\n"
       "begin\n"
       "    prog = irexec\n"
       "    button = KEY_POWER\n"
       "    config = shutdown -h now\n"
       "end\n"
       "\n"
       "something odd here\n"
       "\n"
       "# Blue stops.\n"
       "begin\n"
       "    prog   = gen_zedo\n"
       "    remote = mceusb\n"
       "    button = KEY_BLUE   # the blue one\n"
       "    config = stop       # was play\n"
       "end\n"
       "\n"
       "begin\n"
       "\tPROG=gen_zedo\n"
       "\tbutton=KEY_RED\n"
       "\tconfig=seek -5\n"
       "\trepeat=2\n"
       "end\n"
       "#!gen_zedo ignore-remote samsung\n"
       "begin\n"
       "    prog = vlc\n"
       "    button = KEY_BLUE\n"
       "    config = key-stop\n"
       "end\n",
       {{"mceusb", "KEY_BLUE", "stop", 0, 0},
        {"*", "KEY_RED", "seek -5", 2, 0},
        {"samsung", "*", "nothing", 0, 0}},
       0,
       11},
      {"the last block of the file",
       "begin\n"
       " prog = irexec\n"
       " button = KEY_MUTE\n"
       " config = amixer set Master toggle\n"
       "end\n"
       "\n"
       "begin\n"
       " prog = gen_zedo\n"
       " remote = mce\n"
       " button = Green\n"
       " config = next\n"
       " delay = 3\n"
       "end\n",
       {{"mce", "Green", "next", 0, 3}},
       0,
       7},
      {"only another program's blocks",
       "begin\n"
       "    prog = irexec\n"
       "    button = KEY_POWER\n"
       "    config = poweroff\n"
       "end\n",
       {},
       std::nullopt,
       0},
      {"empty", "", {}, std::nullopt, 0},
  };
  return fixtures;
}

struct Variant {
  const char* name;
  // A plain function pointer; the lambdas in kVariants convert to it because they capture nothing.
  std::string (*make)(const std::string& text);
};

// CR LF on every other line, the first one included.
std::string Mixed(const std::string& text) {
  std::string out;
  // Flips at each LF, so "a\nb\nc\n" becomes "a\r\nb\nc\r\n". A file whose first line end is CR LF
  // but which also has bare LFs shows whether an edit normalises lines that it should leave alone.
  bool crlf = true;
  for (char c : text) {
    if (c == '\n') {
      out += crlf ? "\r\n" : "\n";
      crlf = !crlf;
    } else {
      out += c;
    }
  }
  return out;
}

const std::vector<Variant> kVariants = {
    {"LF", [](const std::string& t) { return t; }},
    {"CR LF", WithCrLf},
    {"mixed", Mixed},
    {"no final newline", WithoutFinalNewline},
    {"byte-order mark", [](const std::string& t) { return kByteOrderMark + t; }},
    {"mark, CR LF, no final newline",
     [](const std::string& t) { return kByteOrderMark + WithoutFinalNewline(WithCrLf(t)); }},
};

enum class Operation { kSetNew, kRebind, kRepeat, kRemove };

struct OperationCase {
  const char* name;
  Operation operation;
};

const std::vector<OperationCase> kOperations = {{"set a new binding", Operation::kSetNew},
                                                {"rebind", Operation::kRebind},
                                                {"change repeat and delay", Operation::kRepeat},
                                                {"remove", Operation::kRemove}};

// Applies the operation to document, and gives the bindings expected after it and the lines
// of the original that it may change (first > last: an insertion at the end).
constexpr size_t kPastTheEnd = 100000;

struct Outcome {
  std::vector<LircrcBinding> bindings;
  // first and last count lines of the original, not of the result, and become the range given to
  // ChangedOnlyLines.
  size_t first = 0;
  size_t last = 0;
};

Outcome Apply(LircrcDocument& document, const Fixture& fixture, const std::string& original,
              Operation operation) {
  // The expected bindings start as the fixture's and take the same change as the document, so that
  // the parsed result can be compared with them.
  Outcome outcome{fixture.bindings, 0, 0};
  if (operation == Operation::kSetNew) {
    // No fixture binds this button for this remote or has a line that covers it, so the new block
    // belongs at the end of the file and its binding at the end of the list. A repeat and delay
    // other than 0 show that both are written.
    LircrcBinding added{"mceusb", "KEY_GREEN", "volume-up 5", 1, 2};
    document.SetBinding(added);
    outcome.bindings.push_back(added);
    outcome.first = kPastTheEnd;
    // One less than first is the form that ChangedOnlyLines takes for an insertion. The line lies
    // far past each fixture, so LineStart gives text.size() and nothing but an addition at the end
    // is allowed.
    outcome.last = kPastTheEnd - 1;
    return outcome;
  }
  // Needs a target: the test skips the other operations for fixtures without one. The reference
  // points into outcome.bindings, so a change to it sets the expected value and the one passed to
  // the document together.
  LircrcBinding& target = outcome.bindings[*fixture.target];
  size_t line = fixture.targetLine;
  outcome.first = line;
  outcome.last = EndLineOf(original, line);
  if (operation == Operation::kRebind) {
    target.config = "track 12";
    document.SetBinding(target);
  } else if (operation == Operation::kRepeat) {
    target.repeat = 4;
    // In the first fixture repeat and delay go from 0 and 0 to 4 and 1, and both lines have to be
    // added to the block. In the second the delay line goes from 3 to 4 and repeat is added.
    target.delay = target.delay + 1;
    document.SetBinding(target);
  } else {
    // Called before the erase below, after which target no longer refers to the removed binding.
    EXPECT_TRUE(document.RemoveBinding(target.remote, target.button));
    outcome.bindings.erase(outcome.bindings.begin() + static_cast<long>(*fixture.target));
    if (IsBlankLineAt(original, line - 1)) --outcome.first;
    if (IsBlankLineAt(original, outcome.last + 1)) ++outcome.last;
  }
  return outcome;
}

TEST(LircrcDocument, EveryEditOfEveryFileKeepsTheOtherBytesAndReadsAsWanted) {
  for (const Fixture& fixture : Fixtures()) {
    // Checks the fixture itself before any edit, so a wrong list of bindings stops the test here
    // and does not look like a fault of an edit.
    ASSERT_EQ(Parse(fixture.text).rows, RowsOf(fixture.bindings)) << fixture.name;
    for (const Variant& variant : kVariants) {
      std::string original = variant.make(fixture.text);
      for (const OperationCase& operation : kOperations) {
        if (!fixture.target && operation.operation != Operation::kSetNew) continue;
        SCOPED_TRACE(std::string(fixture.name) + ", " + variant.name + ": " + operation.name);
        // A fresh document for each operation, since the expected lines and bindings refer to the
        // unedited file.
        LircrcDocument document(original);
        Outcome outcome = Apply(document, fixture, original, operation.operation);
        const std::string& result = document.bytes();
        EXPECT_TRUE(ChangedOnlyLines(original, result, outcome.first, outcome.last));
        // The mark must neither vanish nor appear. The empty fixture with a mark is the telling
        // case: the new block has to go after the mark, not before it.
        EXPECT_EQ(result.starts_with(kByteOrderMark), original.starts_with(kByteOrderMark));
        ParsedMap after = Parse(result);
        EXPECT_EQ(after.rows, RowsOf(outcome.bindings));
        // The original is parsed as well because a file may draw messages before the edit, as the
        // line "something odd here" could.
        EXPECT_TRUE(NoNewMessages(Parse(original), after));
      }
    }
  }
}

// The line end of every line that an edit added: the file's own, or the edited block's.
TEST(LircrcDocument, AddedLinesEndAsTheFileDoes) {
  for (const Fixture& fixture : Fixtures()) {
    for (const Variant& variant : kVariants) {
      std::string original = variant.make(fixture.text);
      SCOPED_TRACE(std::string(fixture.name) + ", " + variant.name);
      LircrcDocument document(original);
      // This button is unbound for mceusb in each fixture, so the edit is an addition at the end.
      document.SetBinding({"mceusb", "KEY_GREEN", "play", 0, 0});
      // Holds because the original stays whole as the start of the result. For a file without a
      // final newline the added text also includes the line end that completes its last line.
      std::string added = document.bytes().substr(original.size());
      size_t firstEnd = original.find('\n');
      // The first line end decides for the whole file, and a file without one gets CR LF. The
      // mixed variant begins with CR LF, so its added lines must have it too, although others in
      // the file end in LF.
      bool crlf = firstEnd == std::string::npos || (firstEnd > 0 && original[firstEnd - 1] == '\r');
      size_t bare = 0, total = 0;
      for (size_t i = 0; i < added.size(); ++i) {
        if (added[i] != '\n') continue;
        ++total;
        if (i == 0 || added[i - 1] != '\r') ++bare;
      }
      // Without an added line end, the count of bare ones would be 0 and the next check would pass
      // for a CR LF file without showing anything.
      EXPECT_GT(total, 0u);
      // One style throughout: no bare LF for a CR LF file, and nothing but bare LFs for an LF
      // file.
      EXPECT_EQ(bare, crlf ? 0u : total) << added;
    }
  }
}

struct ExactCase {
  const char* name;
  std::string original;
  // Set when config is not empty, else removed.
  LircrcBinding binding;
  // The full bytes of the result, so spacing, comments, letter case and line ends outside the edit
  // are compared too.
  std::string expected;
};

// The body has to end with its own LF, or "end" would join its last line.
std::string Block(const std::string& body) { return "begin\n" + body + "end\n"; }

// A block of another program, used as surroundings that an edit has to carry through unchanged.
const std::string kIrexec = Block(" prog = irexec\n button = KEY_POWER\n config = poweroff\n");

// Matching ignores case but keeps the file's spelling: MCEUSB and key_blue find the block of
// mceusb and KEY_BLUE. An existing block gets a repeat or delay line when the value is not 0 or
// the line is there already: in the second case repeat=1 turns into repeat=0 in place and delay=2
// is added. A new block states both, even as 0. The line that is too long has 2 + 254 = 256
// characters before its LF.
const std::vector<ExactCase> kExactCases = {
    {"a rebind keeps comments and the CR LF, and adds delay in the block's style",
     "# mine\r\nbegin\r\n  prog = gen_zedo\r\n  remote = mceusb\r\n  button = KEY_BLUE  # blue\r\n"
     "  config = stop   # was play\r\nend\r\n",
     {"MCEUSB", "key_blue", "fade-stop", 0, 4},
     "# mine\r\nbegin\r\n  prog = gen_zedo\r\n  remote = mceusb\r\n  button = KEY_BLUE  # blue\r\n"
     "  config = fade-stop   # was play\r\n  delay  = 4\r\nend\r\n"},
    {"repeat and delay after the config line, a repeat before it rewritten in place",
     "begin\n\tprog=gen_zedo\n\trepeat=1\n\tbutton=OK\n\tCONFIG=ok\nend\n",
     {"*", "ok", "ok", 0, 2},
     "begin\n\tprog=gen_zedo\n\trepeat=0\n\tbutton=OK\n\tCONFIG=ok\n\tdelay=2\nend\n"},
    {"an empty config value filled",
     "begin\nprog = gen_zedo\nbutton = X\nconfig =\nend\n",
     {"*", "X", "play", 0, 0},
     "begin\nprog = gen_zedo\nbutton = X\nconfig = play\nend\n"},
    {"a new block after a last line without its end, a blank line apart",
     "begin\n prog = irexec\n button = x\n config = y\nend",
     {"*", "KEY_OK", "ok", 1, 0},
     "begin\n prog = irexec\n button = x\n config = y\nend\n\nbegin\n    prog   = gen_zedo\n"
     "    remote = *\n    button = KEY_OK\n    config = ok\n    repeat = 1\n    delay  = 0\n"
     "end\n"},
    {"no blank line added after a blank line",
     "# top\n\n",
     {"mce", "Blue", "stop", 0, 0},
     "# top\n\nbegin\n    prog   = gen_zedo\n    remote = mce\n    button = Blue\n"
     "    config = stop\n    repeat = 0\n    delay  = 0\nend\n"},
    {"an empty file: the block alone, with CR LF",
     "",
     {"mce", "Blue", "stop", 0, 0},
     "begin\r\n    prog   = gen_zedo\r\n    remote = mce\r\n    button = Blue\r\n"
     "    config = stop\r\n    repeat = 0\r\n    delay  = 0\r\nend\r\n"},
    {"a byte-order mark alone kept before the block",
     kByteOrderMark,
     {"télé", "ボタン", "mute", 0, 0},
     kByteOrderMark +
         "begin\r\n    prog   = gen_zedo\r\n    remote = télé\r\n    button = ボタン\r\n"
         "    config = mute\r\n    repeat = 0\r\n    delay  = 0\r\nend\r\n"},
    {"a UTF-8 button rebound",
     "begin\nprog = gen_zedo\nremote = télé\nbutton = ボタン\nconfig = mute\nend\n",
     {"télé", "ボタン", "stop", 0, 0},
     "begin\nprog = gen_zedo\nremote = télé\nbutton = ボタン\nconfig = stop\nend\n"},
    {"later blocks of the same button removed, with the blank line between",
     "begin\nprog = gen_zedo\nbutton = B\nconfig = stop\nend\n\n" + kIrexec +
         "\nbegin\nprog = gen_zedo\nremote = *\nbutton = b\nconfig = play\nrepeat = 1\nend\n",
     {"*", "B", "pause", 0, 0},
     "begin\nprog = gen_zedo\nbutton = B\nconfig = pause\nend\n\n" + kIrexec},
    {"a block that the library skips (flags) is left alone",
     "begin\nprog = gen_zedo\nbutton = B\nconfig = stop\nflags = quit\nend\n",
     {"*", "B", "play", 0, 0},
     "begin\nprog = gen_zedo\nbutton = B\nconfig = stop\nflags = quit\nend\n\nbegin\n"
     "    prog   = gen_zedo\n    remote = *\n    button = B\n    config = play\n    repeat = 0\n"
     "    delay  = 0\nend\n"},
    {"a block inside a mode is left alone",
     "begin vlc\nbegin\nprog = gen_zedo\nbutton = B\nconfig = stop\nend\nend vlc\n",
     {"*", "B", "play", 0, 0},
     "begin vlc\nbegin\nprog = gen_zedo\nbutton = B\nconfig = stop\nend\nend vlc\n\nbegin\n"
     "    prog   = gen_zedo\n    remote = *\n    button = B\n    config = play\n    repeat = 0\n"
     "    delay  = 0\nend\n"},
    {"a block of two programs is left alone",
     "begin\nprog = gen_zedo\nprog = irexec\nbutton = B\nconfig = stop\nend\n",
     {"*", "B", "play", 0, 0},
     "begin\nprog = gen_zedo\nprog = irexec\nbutton = B\nconfig = stop\nend\n\nbegin\n"
     "    prog   = gen_zedo\n    remote = *\n    button = B\n    config = play\n    repeat = 0\n"
     "    delay  = 0\nend\n"},
    {"a new block goes before a mode that the file leaves open",
     "# top\n" + kIrexec + "begin vlc\n" + kIrexec,
     {"mce", "Blue", "stop", 0, 0},
     "# top\n" + kIrexec +
         "\nbegin\n    prog   = gen_zedo\n    remote = mce\n    button = Blue\n"
         "    config = stop\n    repeat = 0\n    delay  = 0\nend\n\nbegin vlc\n" +
         kIrexec},
    {"a new block goes before an ignore-remote line of its remote, and the comments above it",
     kIrexec + "# The TV\n# is left alone.\n#!gen_zedo ignore-remote samsung\n",
     {"Samsung", "KEY_PLAY", "play", 0, 0},
     kIrexec +
         "\nbegin\n    prog   = gen_zedo\n    remote = Samsung\n    button = KEY_PLAY\n"
         "    config = play\n    repeat = 0\n    delay  = 0\nend\n\n# The TV\n# is left alone.\n"
         "#!gen_zedo ignore-remote samsung\n"},
    {"a new block goes before a block of any remote for its button",
     "# top\n\n" + Block("prog = gen_zedo\nbutton = key_blue\nconfig = stop\n") +
         Block("prog = gen_zedo\nremote = mce\nbutton = *\nconfig = nothing\n"),
     {"mce", "KEY_BLUE", "play", 0, 0},
     "# top\n\nbegin\n    prog   = gen_zedo\n    remote = mce\n    button = KEY_BLUE\n"
     "    config = play\n    repeat = 0\n    delay  = 0\nend\n\n" +
         Block("prog = gen_zedo\nbutton = key_blue\nconfig = stop\n") +
         Block("prog = gen_zedo\nremote = mce\nbutton = *\nconfig = nothing\n")},
    {"a block of one remote does not move a new block for any remote",
     Block("prog = gen_zedo\nremote = mce\nbutton = Blue\nconfig = stop\n") +
         "#!gen_zedo ignore-remote samsung\n",
     {"*", "Blue", "play", 0, 0},
     Block("prog = gen_zedo\nremote = mce\nbutton = Blue\nconfig = stop\n") +
         "#!gen_zedo ignore-remote samsung\n\nbegin\n    prog   = gen_zedo\n    remote = *\n"
         "    button = Blue\n    config = play\n    repeat = 0\n    delay  = 0\nend\n"},
    {"a new block goes before a line too long, where the library stops reading",
     kIrexec + "# " + std::string(254, 'x') + "\n" + kIrexec,
     {"mce", "Blue", "stop", 0, 0},
     kIrexec +
         "\nbegin\n    prog   = gen_zedo\n    remote = mce\n    button = Blue\n"
         "    config = stop\n    repeat = 0\n    delay  = 0\nend\n\n# " +
         std::string(254, 'x') + "\n" + kIrexec},
    {"removing a block between two others takes one blank line",
     kIrexec + "\n" + Block("prog = gen_zedo\nbutton = B\nconfig = stop\n") + "\n" + kIrexec,
     {"*", "B", "", 0, 0},
     kIrexec + "\n" + kIrexec},
    {"removing the first block takes the blank line after it",
     Block("prog = gen_zedo\nbutton = B\nconfig = stop\n") + "\n# next\n",
     {"*", "B", "", 0, 0},
     "# next\n"},
    {"removing the last block, without its line end, takes the blank line before it",
     "# top\n\nbegin\nprog = gen_zedo\nbutton = B\nconfig = stop\nend",
     {"*", "B", "", 0, 0},
     "# top\n"},
    {"removing a block between comments takes no other line",
     "# a\n" + Block("prog = gen_zedo\nbutton = B\nconfig = stop\n") + "# b\n",
     {"*", "B", "", 0, 0},
     "# a\n# b\n"},
    {"removing every block of the button",
     Block("prog = gen_zedo\nremote = r\nbutton = B\nconfig = stop\n") + "\n" + kIrexec + "\n" +
         Block("prog = gen_zedo\nremote = R\nbutton = b\nconfig = play\nrepeat = 1\n"),
     {"r", "B", "", 0, 0},
     kIrexec},
};

TEST(LircrcDocument, ExactResults) {
  for (const ExactCase& test : kExactCases) {
    SCOPED_TRACE(test.name);
    LircrcDocument document(test.original);
    if (test.binding.config.empty()) {
      // Blocks of the button go whatever their letter case, each with one neighbouring blank line
      // if it has one. In the last case r/B takes the blank line after it and R/b the one before
      // it, so kIrexec is left alone. A block between two comments takes no other line.
      EXPECT_TRUE(document.RemoveBinding(test.binding.remote, test.binding.button));
    } else {
      // A new block goes at the end unless something earlier would hide it: a line or block that
      // already covers its remote and button, a mode left open, or a line where reading stops. It
      // then goes before that, and before the comments directly above it. Setting a binding that
      // exists edits its first block and removes later ones for the same button, as in the case
      // with B and b.
      document.SetBinding(test.binding);
    }
    EXPECT_EQ(document.bytes(), test.expected);
    // Exact bytes alone would not show that the IR library accepts them, so its parser reads both
    // texts.
    EXPECT_TRUE(NoNewMessages(Parse(test.original), Parse(document.bytes())));
  }
}

TEST(LircrcDocument, RemovingAButtonThatNoUsableBlockBindsChangesNothing) {
  // Three blocks, none of which binds B for "*" in a usable way: one of irexec, one with a flags
  // line, which the library skips, and one for the remote named other.
  const std::string original =
      kIrexec + "begin\nprog = gen_zedo\nbutton = B\nconfig = stop\nflags = quit\nend\n" +
      Block("prog = gen_zedo\nremote = other\nbutton = B\nconfig = stop\n");
  LircrcDocument document(original);
  // The "*" is compared as the remote's own value and not used as a pattern, so the block of other
  // stays; taking it as a wildcard would delete bindings that the caller did not name.
  EXPECT_FALSE(document.RemoveBinding("*", "B"));
  // KEY_POWER is bound, but by irexec, and another program's block is not for this document to
  // remove.
  EXPECT_FALSE(document.RemoveBinding("*", "KEY_POWER"));
  EXPECT_EQ(document.bytes(), original);
}

TEST(LircrcDocument, SettingTheBindingAFileHasChangesNothing) {
  // The block leaves out remote and delay and ends without a line end. A missing remote reads as
  // "*" and a missing delay as 0, so the binding set below equals what the file has already.
  const std::string original =
      "begin\r\n prog = gen_zedo\r\n button = B # b\r\n config = stop\r\n"
      " repeat = 0\r\nend";
  LircrcDocument document(original);
  document.SetBinding({"*", "B", "stop", 0, 0});
  // No delay line is added, the comment after B stays, and the last line gets no line end: an edit
  // without effect must leave the bytes equal, or saving would replace the file for nothing.
  EXPECT_EQ(document.bytes(), original);
}

}  // namespace lircrc_document_tests
