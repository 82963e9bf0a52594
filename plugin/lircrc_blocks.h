#pragma once
// The begin ... end blocks of a lircrc file as the IR library reads them, with the place of
// every key line, so that a block can be edited byte for byte. Blocks that the library skips
// (inside a mode, several prog or button lines, mode or flags lines, lines that are not
// "key = value", no end) are marked as not editable.

#include <optional>
#include <string_view>
#include <vector>

#include "plugin/text_lines.h"

enum class LircrcKey { kProg, kRemote, kButton, kConfig, kRepeat, kDelay, kOther };

struct LircrcKeyLine {
  LircrcKey key = LircrcKey::kOther;
  size_t line = 0;  // index into LircrcScan::lines
  // Offsets into the text: the key's name, and its value (empty where it has none).
  size_t nameBegin = 0;
  size_t nameEnd = 0;
  size_t valueBegin = 0;
  size_t valueEnd = 0;
};

struct LircrcBlock {
  size_t beginLine = 0;
  size_t endLine = 0;
  // Read by the library as a block of one prog, one button, one config and at most one
  // remote, repeat and delay, with no other line: its values may be rewritten in place.
  bool wellFormed = false;
  std::vector<LircrcKeyLine> keys;

  const LircrcKeyLine* Find(LircrcKey key) const;
};

struct LircrcScan {
  std::vector<TextLine> lines;
  std::vector<LircrcBlock> blocks;
  // The first line of a mode or a block that the file leaves open at its end: text added
  // after it would be inside it.
  std::optional<size_t> openFrom;
};

LircrcScan ScanLircrc(std::string_view text);
