// A lircrc file's bytes, edited one gen_zedo binding at a time.
//
// A new block goes at the end of the file, unless an entry above would take the button's
// presses first (a block for any remote or any button, an ignore-remote line): the library tries
// entries from the top, so the block goes before that entry and the comment lines above it.
//
// Only well-formed blocks (see lircrc_blocks.h) are ever edited or removed: a block that the IR
// library skips gives no binding, and rewriting it could not make it give the one wanted
// without removing lines the user wrote. Such a block is left as it is, and a binding it names
// is added as a new block. Later well-formed blocks for the same button are removed when one
// is set: the library would try them for the repeats that the first block lets pass by.
#include "plugin/user_files/lircrc_document.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "plugin/user_files/file_text_encoding.h"
#include "plugin/user_files/lircrc_blocks.h"

namespace {

constexpr std::string_view kProgram = "gen_zedo";
constexpr std::string_view kAny = "*";

struct Edit {
  size_t offset;
  size_t length;
  std::string text;
};

std::string_view ValueOf(std::string_view text, const LircrcKeyLine& key) {
  return text.substr(key.valueBegin, key.valueEnd - key.valueBegin);
}

std::string_view Remote(std::string_view text, const LircrcBlock& block) {
  const LircrcKeyLine* remote = block.Find(LircrcKey::kRemote);
  return remote ? ValueOf(text, *remote) : kAny;
}

std::string_view Button(std::string_view text, const LircrcBlock& block) {
  return ValueOf(text, *block.Find(LircrcKey::kButton));
}

bool IsOurs(std::string_view text, const LircrcBlock& block) {
  return block.wellFormed && SameAsciiName(ValueOf(text, *block.Find(LircrcKey::kProg)), kProgram);
}

bool IsBindingOf(std::string_view text, const LircrcBlock& block, const std::string& remote,
                 const std::string& button) {
  return IsOurs(text, block) && SameAsciiName(Remote(text, block), remote) &&
         SameAsciiName(Button(text, block), button);
}

// An entry's name that takes the presses of name: the same, or "*".
bool Covers(std::string_view entry, std::string_view name) {
  return entry == kAny || SameAsciiName(entry, name);
}

// The line before which a block goes to come before every entry that would take the binding's
// presses first, and outside the modes around them; nullopt when there is none.
std::optional<size_t> BeforeCoveringEntries(std::string_view text, const LircrcScan& scan,
                                            const LircrcBinding& binding) {
  std::optional<size_t> first;
  auto consider = [&](size_t line) { first = std::min(first.value_or(line), line); };
  for (const LircrcBlock& block : scan.blocks) {
    if (IsOurs(text, block) && Covers(Remote(text, block), binding.remote) &&
        Covers(Button(text, block), binding.button)) {
      consider(block.beginLine);
    }
  }
  for (const LircrcIgnoredRemote& ignored : scan.ignoredRemotes) {
    std::string_view remote =
        text.substr(ignored.remoteBegin, ignored.remoteEnd - ignored.remoteBegin);
    if (Covers(remote, binding.remote)) consider(ignored.outsideFrom);
  }
  return first;
}

std::vector<const LircrcBlock*> BlocksOf(std::string_view text, const LircrcScan& scan,
                                         const std::string& remote, const std::string& button) {
  std::vector<const LircrcBlock*> found;
  for (const LircrcBlock& block : scan.blocks) {
    if (IsBindingOf(text, block, remote, button)) found.push_back(&block);
  }
  return found;
}

bool IsBlankAt(std::string_view text, const LircrcScan& scan, size_t line) {
  const TextLine& at = scan.lines[line];
  return IsBlankLine(text.substr(at.begin, at.contentEnd - at.begin));
}

// Marks the block's lines, and a blank line that only set it apart from its neighbours: the one
// before it when a blank line or the end of the file follows, or the one after a block that
// opens the file.
void MarkRemoved(std::string_view text, const LircrcScan& scan, const LircrcBlock& block,
                 std::vector<bool>& removed) {
  std::fill(removed.begin() + block.beginLine, removed.begin() + block.endLine + 1, true);
  size_t after = block.endLine + 1;
  bool blankOrEndAfter = after == scan.lines.size() || IsBlankAt(text, scan, after);
  if (block.beginLine > 0 && IsBlankAt(text, scan, block.beginLine - 1) && blankOrEndAfter) {
    removed[block.beginLine - 1] = true;
  } else if (block.beginLine == 0 && after < scan.lines.size() && IsBlankAt(text, scan, after)) {
    removed[after] = true;
  }
}

std::string WithoutBlocks(const std::string& text, const LircrcScan& scan,
                          const std::vector<const LircrcBlock*>& blocks) {
  std::vector<bool> removed(scan.lines.size(), false);
  for (const LircrcBlock* block : blocks) MarkRemoved(text, scan, *block, removed);
  std::string kept = text.substr(0, TextStart(text));
  for (size_t line = 0; line < scan.lines.size(); ++line) {
    const TextLine& at = scan.lines[line];
    if (!removed[line]) kept.append(text, at.begin, at.end - at.begin);
  }
  return kept;
}

// The line end of the block's line, which ends: a block's key lines are followed by its end.
std::string LineEndAt(std::string_view text, const TextLine& line) {
  return std::string(text.substr(line.contentEnd, line.end - line.contentEnd));
}

// A new key line written as the block's config line is: the same indent and spacing around
// '=', the name padded to the width of "config" where blanks come before the '='.
std::string KeyLineLike(std::string_view text, const LircrcScan& scan, const LircrcKeyLine& config,
                        std::string_view name, unsigned value) {
  const TextLine& line = scan.lines[config.line];
  std::string_view separator = text.substr(config.nameEnd, config.valueBegin - config.nameEnd);
  std::string added(text.substr(line.begin, config.nameBegin - line.begin));
  added += name;
  size_t configWidth = config.nameEnd - config.nameBegin;
  if (IsBlank(separator.front()) && configWidth > name.size()) {
    added.append(configWidth - name.size(), ' ');
  }
  added += separator;
  if (config.valueBegin == config.valueEnd && added.back() == '=') added += ' ';
  return added + std::to_string(value) + LineEndAt(text, line);
}

// The edit that gives the key line the value; none when it has it already.
void RewriteValue(std::string_view text, const LircrcKeyLine& key, const std::string& value,
                  std::vector<Edit>& edits) {
  if (ValueOf(text, key) == value) return;
  bool bareEquals = key.valueBegin == key.valueEnd && text[key.valueBegin - 1] == '=';
  edits.push_back({key.valueBegin, key.valueEnd - key.valueBegin, (bareEquals ? " " : "") + value});
}

std::vector<Edit> BlockEdits(std::string_view text, const LircrcScan& scan,
                             const LircrcBlock& block, const LircrcBinding& binding) {
  std::vector<Edit> edits;
  const LircrcKeyLine& config = *block.Find(LircrcKey::kConfig);
  const LircrcKeyLine* repeat = block.Find(LircrcKey::kRepeat);
  const LircrcKeyLine* delay = block.Find(LircrcKey::kDelay);
  RewriteValue(text, config, binding.config, edits);
  std::string afterConfig;
  if (repeat) {
    RewriteValue(text, *repeat, std::to_string(binding.repeat), edits);
  } else if (binding.repeat != 0) {
    afterConfig += KeyLineLike(text, scan, config, "repeat", binding.repeat);
  }
  if (delay) {
    RewriteValue(text, *delay, std::to_string(binding.delay), edits);
  } else if (binding.delay != 0 && repeat && repeat->line > config.line) {
    edits.push_back(
        {scan.lines[repeat->line].end, 0, KeyLineLike(text, scan, config, "delay", binding.delay)});
  } else if (binding.delay != 0) {
    afterConfig += KeyLineLike(text, scan, config, "delay", binding.delay);
  }
  if (!afterConfig.empty()) edits.push_back({scan.lines[config.line].end, 0, afterConfig});
  return edits;
}

void Apply(std::string& text, std::vector<Edit> edits) {
  std::sort(edits.begin(), edits.end(),
            [](const Edit& a, const Edit& b) { return a.offset > b.offset; });
  for (const Edit& edit : edits) text.replace(edit.offset, edit.length, edit.text);
}

std::string NewBlock(const LircrcBinding& binding, const std::string& end) {
  return "begin" + end + "    prog   = gen_zedo" + end + "    remote = " + binding.remote + end +
         "    button = " + binding.button + end + "    config = " + binding.config + end +
         "    repeat = " + std::to_string(binding.repeat) + end +
         "    delay  = " + std::to_string(binding.delay) + end + "end" + end;
}

// Adds the block at the end of the text, a blank line apart from what comes before it.
void AppendBlock(std::string& text, const LircrcBinding& binding) {
  std::string end = LineEndOf(text);
  EndLastLine(text, end);
  if (!IsEmptyText(text) && !EndsWithBlankLine(text)) text += end;
  text += NewBlock(binding, end);
}

// Adds the block before line, and before the comment lines just above it, a blank line apart
// from both sides.
void InsertBlockBefore(std::string& text, const LircrcScan& scan, size_t line,
                       const LircrcBinding& binding) {
  auto content = [&](size_t index) {
    const TextLine& at = scan.lines[index];
    return std::string_view(text).substr(at.begin, at.contentEnd - at.begin);
  };
  while (line > 0 && IsPlainCommentLine(content(line - 1))) --line;
  std::string end = LineEndOf(text);
  std::string added = line > 0 && !IsBlankLine(content(line - 1)) ? end : "";
  added += NewBlock(binding, end) + end;
  text.insert(scan.lines[line].begin, added);
}

// Where a new block goes: before the first entry that would take its presses first, and never
// where the library would not read it; nullopt for the end of the file.
std::optional<size_t> PlaceOfNewBlock(std::string_view text, const LircrcScan& scan,
                                      const LircrcBinding& binding) {
  std::optional<size_t> covering = BeforeCoveringEntries(text, scan, binding);
  if (covering && scan.notReadFrom) return std::min(*covering, *scan.notReadFrom);
  return covering ? covering : scan.notReadFrom;
}

void SetBindingIn(std::string& text, const LircrcBinding& binding) {
  LircrcScan scan = ScanLircrc(text);
  std::vector<const LircrcBlock*> blocks = BlocksOf(text, scan, binding.remote, binding.button);
  if (blocks.empty()) {
    if (std::optional<size_t> place = PlaceOfNewBlock(text, scan, binding)) {
      InsertBlockBefore(text, scan, *place, binding);
    } else {
      AppendBlock(text, binding);
    }
    return;
  }
  if (blocks.size() > 1) {
    text = WithoutBlocks(text, scan, {blocks.begin() + 1, blocks.end()});
    scan = ScanLircrc(text);
    blocks = BlocksOf(text, scan, binding.remote, binding.button);
  }
  Apply(text, BlockEdits(text, scan, *blocks.front(), binding));
}

bool RemoveBindingFrom(std::string& text, const std::string& remote, const std::string& button) {
  LircrcScan scan = ScanLircrc(text);
  std::vector<const LircrcBlock*> blocks = BlocksOf(text, scan, remote, button);
  if (blocks.empty()) return false;
  text = WithoutBlocks(text, scan, blocks);
  return true;
}

}  // namespace

LircrcDocument::LircrcDocument(std::string bytes) : bytes_(std::move(bytes)) {}

void LircrcDocument::SetBinding(const LircrcBinding& binding) {
  EditInFileEncoding(bytes_, [&](std::string& text) { SetBindingIn(text, binding); });
}

bool LircrcDocument::RemoveBinding(const std::string& remote, const std::string& button) {
  bool removed = false;
  EditInFileEncoding(bytes_,
                     [&](std::string& text) { removed = RemoveBindingFrom(text, remote, button); });
  return removed;
}
