// The begin ... end blocks of a lircrc file, found line by line as the IR library finds them.
#include "plugin/user_files/lircrc_blocks.h"

#include <array>

#include "irremote/map/button_map.h"

namespace {

struct KeyName {
  LircrcKey key;
  std::string_view name;
};

constexpr std::array<KeyName, 6> kKeyNames = {{{LircrcKey::kProg, "prog"},
                                               {LircrcKey::kRemote, "remote"},
                                               {LircrcKey::kButton, "button"},
                                               {LircrcKey::kConfig, "config"},
                                               {LircrcKey::kRepeat, "repeat"},
                                               {LircrcKey::kDelay, "delay"}}};

// A name not in the table becomes kOther, and one such key is enough for HasOneOfEachKey to refuse
// the block.
LircrcKey KeyNamed(std::string_view name) {
  for (const KeyName& known : kKeyNames) {
    if (SameAsciiName(known.name, name)) return known.key;
  }
  return LircrcKey::kOther;
}

// The line's content before its comment: '#' at its start or after a blank.
std::string_view WithoutLircrcComment(std::string_view content) {
  for (size_t i = 0; i < content.size(); ++i) {
    // A '#' inside a word belongs to the value: "config = a#b" stays whole, while "config = a #b"
    // is cut before the '#'.
    if (content[i] == '#' && (i == 0 || IsBlank(content[i - 1]))) return content.substr(0, i);
  }
  return content;
}

constexpr std::string_view kDirectiveMark = "#!gen_zedo";

// The words of a "#!gen_zedo" comment line after its mark; nullopt for any other line.
std::optional<std::string_view> DirectiveWords(std::string_view content) {
  std::string_view comment = Trimmed(content);
  if (comment.size() < kDirectiveMark.size() ||
      !SameAsciiName(comment.substr(0, kDirectiveMark.size()), kDirectiveMark)) {
    return std::nullopt;
  }
  std::string_view words = comment.substr(kDirectiveMark.size());
  // The mark must end at a blank or at the end of the line, so "#!gen_zedox" is an ordinary
  // comment. The mark alone still counts as a directive and gives empty words, not nullopt.
  if (!words.empty() && !IsBlank(words.front())) return std::nullopt;
  return Trimmed(words);
}

std::string_view FirstWord(std::string_view text) {
  size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  return text.substr(0, end);
}

// One pass over the lines, with the open block and the depth of open modes as its state. Run moves
// the result out, so a Scanner serves for one call.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) { scan_.lines = CutLines(text); }

  LircrcScan Run() {
    size_t index = 0;
    while (index < scan_.lines.size() && !IsTooLong(scan_.lines[index])) ReadLine(index++);
    if (index < scan_.lines.size()) scan_.notReadFrom = index;
    if (inBlock_) {
      scan_.notReadFrom = block_.beginLine;
      if (index == scan_.lines.size()) Finish(index - 1, false);
    }
    if (modeDepth_ > 0) scan_.notReadFrom = modeFrom_;
    return std::move(scan_);
  }

 private:
  // The library stops reading the file at such a line.
  static bool IsTooLong(const TextLine& line) {
    return line.contentEnd - line.begin > BUTTON_MAP_MAX_LINE_LENGTH;
  }

  void ReadLine(size_t index) {
    const TextLine& line = scan_.lines[index];
    std::string_view content = text_.substr(line.begin, line.contentEnd - line.begin);
    std::string_view code = Trimmed(WithoutLircrcComment(content));
    if (code.empty()) {
      ReadComment(index, content);
    } else if (code.find('=') != std::string_view::npos) {
      // The '=' test comes before the search for commands, so "begin = x" is a key line and opens
      // nothing. Key lines outside a block are passed over.
      if (inBlock_) ReadKey(index, code);
    } else {
      ReadCommand(index, code);
    }
  }

  void ReadComment(size_t index, std::string_view content) {
    std::optional<std::string_view> words = DirectiveWords(content);
    if (!words) return;
    if (inBlock_) {
      blockBroken_ = true;
      return;
    }
    std::string_view word = FirstWord(*words);
    std::string_view remote = Trimmed(words->substr(word.size()));
    // The name must be a single word: "ignore-remote A B" is not recorded.
    if (SameAsciiName(word, "ignore-remote") && !remote.empty() &&
        FirstWord(remote).size() == remote.size()) {
      size_t begin = Offset(remote.data());
      size_t outsideFrom = modeDepth_ > 0 ? modeFrom_ : index;
      scan_.ignoredRemotes.push_back({index, outsideFrom, begin, begin + remote.size()});
    }
  }

  void ReadKey(size_t index, std::string_view code) {
    // The first '=' divides the line, so "config = a=b" has the value "a=b".
    size_t equals = code.find('=');
    std::string_view name = Trimmed(code.substr(0, equals));
    std::string_view value = Trimmed(code.substr(equals + 1));
    LircrcKeyLine key;
    key.key = KeyNamed(name);
    key.line = index;
    key.nameBegin = Offset(code.data());
    key.nameEnd = key.nameBegin + name.size();
    // An empty value gets a zero-length range just after the '=', where a new value can be
    // inserted.
    key.valueBegin = value.empty() ? Offset(code.data()) + code.size() : Offset(value.data());
    key.valueEnd = key.valueBegin + value.size();
    block_.keys.push_back(key);
  }

  void ReadCommand(size_t index, std::string_view code) {
    std::string_view word = FirstWord(code);
    bool named = !Trimmed(code.substr(word.size())).empty();
    if (SameAsciiName(word, "begin")) {
      Begin(index, named);
    } else if (SameAsciiName(word, "end")) {
      End(index, named);
    } else if (inBlock_) {
      blockBroken_ = true;
    }
  }

  void Begin(size_t index, bool named) {
    // A begin inside an open block ends that block as not well formed, before the mode depth can
    // change.
    if (inBlock_) Finish(index, false);
    if (!named) {
      inBlock_ = true;
      blockBroken_ = false;
      block_ = LircrcBlock{};
      block_.beginLine = index;
    } else if (modeDepth_++ == 0) {
      modeFrom_ = index;
    }
  }

  void End(size_t index, bool named) {
    if (inBlock_) {
      // A named end also closes an open block, as not well formed, and leaves the mode depth as it
      // was.
      Finish(index, !named);
    } else if (named && modeDepth_ > 0) {
      --modeDepth_;
    }
  }

  // Moves block_ into the result; Begin puts a fresh one in its place before the next block is
  // read.
  void Finish(size_t endLine, bool closed) {
    inBlock_ = false;
    block_.endLine = endLine;
    block_.wellFormed = closed && !blockBroken_ && modeDepth_ == 0 && HasOneOfEachKey();
    scan_.blocks.push_back(std::move(block_));
  }

  bool HasOneOfEachKey() const {
    // One counter for each LircrcKey, kOther included: a new enumerator needs a larger array.
    std::array<int, 7> counts{};
    for (const LircrcKeyLine& key : block_.keys) ++counts[static_cast<size_t>(key.key)];
    auto count = [&](LircrcKey key) { return counts[static_cast<size_t>(key)]; };
    return count(LircrcKey::kProg) == 1 && count(LircrcKey::kButton) == 1 &&
           count(LircrcKey::kConfig) == 1 && count(LircrcKey::kRemote) <= 1 &&
           count(LircrcKey::kRepeat) <= 1 && count(LircrcKey::kDelay) <= 1 &&
           count(LircrcKey::kOther) == 0;
  }

  // The pointer must lie within text_, as those of views cut from it do.
  size_t Offset(const char* at) const { return static_cast<size_t>(at - text_.data()); }

  std::string_view text_;
  LircrcScan scan_;
  LircrcBlock block_;
  bool inBlock_ = false;
  bool blockBroken_ = false;
  unsigned modeDepth_ = 0;
  size_t modeFrom_ = 0;
};

}  // namespace

// Gives the first match. The pointer is into keys, so it lasts only as long as that vector is
// unchanged.
const LircrcKeyLine* LircrcBlock::Find(LircrcKey key) const {
  for (const LircrcKeyLine& line : keys) {
    if (line.key == key) return &line;
  }
  return nullptr;
}

// The result holds line numbers and offsets into this text, so after an edit that moves bytes the
// text must be scanned again.
LircrcScan ScanLircrc(std::string_view text) { return Scanner(text).Run(); }

bool IsPlainCommentLine(std::string_view content) {
  std::string_view trimmed = Trimmed(content);
  return trimmed.starts_with('#') && !DirectiveWords(content);
}
