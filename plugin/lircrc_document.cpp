// A lircrc file's bytes, edited one gen_zedo binding at a time.
//
// Only well-formed blocks (see lircrc_blocks.h) are ever edited or removed: a block that the IR
// library skips gives no binding, and rewriting it could not make it give the one wanted
// without removing lines the user wrote. Such a block is left as it is, and a binding it names
// is added as a new block. Later well-formed blocks for the same button are removed when one
// is set: the library would try them for the repeats that the first block lets pass by.
#include "plugin/lircrc_document.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "plugin/lircrc_blocks.h"

namespace {

constexpr std::string_view kProgram = "gen_zedo";
constexpr std::string_view kAnyRemote = "*";

struct Edit {
  size_t offset;
  size_t length;
  std::string text;
};

std::string_view ValueOf(std::string_view text, const LircrcKeyLine& key) {
  return text.substr(key.valueBegin, key.valueEnd - key.valueBegin);
}

bool IsBindingOf(std::string_view text, const LircrcBlock& block, const std::string& remote,
                 const std::string& button) {
  if (!block.wellFormed || !SameAsciiName(ValueOf(text, *block.Find(LircrcKey::kProg)), kProgram))
    return false;
  const LircrcKeyLine* remoteLine = block.Find(LircrcKey::kRemote);
  std::string_view blockRemote = remoteLine ? ValueOf(text, *remoteLine) : kAnyRemote;
  return SameAsciiName(blockRemote, remote) &&
         SameAsciiName(ValueOf(text, *block.Find(LircrcKey::kButton)), button);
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

// Adds the block before the mode or block that the file leaves open, where the library reads
// it as a block of its own.
void InsertBlockBefore(std::string& text, const LircrcScan& scan, size_t line,
                       const LircrcBinding& binding) {
  std::string end = LineEndOf(text);
  std::string added = line > 0 && !IsBlankAt(text, scan, line - 1) ? end : "";
  added += NewBlock(binding, end) + end;
  text.insert(scan.lines[line].begin, added);
}

}  // namespace

LircrcDocument::LircrcDocument(std::string bytes) : bytes_(std::move(bytes)) {}

void LircrcDocument::SetBinding(const LircrcBinding& binding) {
  LircrcScan scan = ScanLircrc(bytes_);
  std::vector<const LircrcBlock*> blocks = BlocksOf(bytes_, scan, binding.remote, binding.button);
  if (blocks.empty()) {
    if (scan.openFrom) {
      InsertBlockBefore(bytes_, scan, *scan.openFrom, binding);
    } else {
      AppendBlock(bytes_, binding);
    }
    return;
  }
  if (blocks.size() > 1) {
    bytes_ = WithoutBlocks(bytes_, scan, {blocks.begin() + 1, blocks.end()});
    scan = ScanLircrc(bytes_);
    blocks = BlocksOf(bytes_, scan, binding.remote, binding.button);
  }
  Apply(bytes_, BlockEdits(bytes_, scan, *blocks.front(), binding));
}

bool LircrcDocument::RemoveBinding(const std::string& remote, const std::string& button) {
  LircrcScan scan = ScanLircrc(bytes_);
  std::vector<const LircrcBlock*> blocks = BlocksOf(bytes_, scan, remote, button);
  if (blocks.empty()) return false;
  bytes_ = WithoutBlocks(bytes_, scan, blocks);
  return true;
}
