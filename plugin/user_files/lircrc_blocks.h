#pragma once
// The begin ... end blocks of a lircrc file as the IR library reads them, with the place of
// every key line, so that a block can be edited byte for byte. Blocks that the library skips
// (inside a mode, several prog or button lines, mode or flags lines, lines that are not
// "key = value", no end) are marked as not editable; what comes after a line too long for the
// library is not read, as by the library.

#include <optional>
#include <string_view>
#include <vector>

#include "plugin/user_files/text_lines.h"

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

// A "#!gen_zedo ignore-remote NAME" line outside blocks: no button of that remote does
// anything from there on.
struct LircrcIgnoredRemote {
  size_t line = 0;
  // The line itself, or the first line of the mode around it: text put before it is outside
  // any mode.
  size_t outsideFrom = 0;
  // Offsets into the text of the remote's name.
  size_t remoteBegin = 0;
  size_t remoteEnd = 0;
};

struct LircrcScan {
  std::vector<TextLine> lines;
  std::vector<LircrcBlock> blocks;
  std::vector<LircrcIgnoredRemote> ignoredRemotes;
  // The first line from which a block added at the end would not be read as one: a mode or a
  // block left open at the end, or a line too long, at which the library stops reading.
  std::optional<size_t> notReadFrom;
};

LircrcScan ScanLircrc(std::string_view text);

// Whether the line holds nothing but a comment that is not a "#!gen_zedo" line.
bool IsPlainCommentLine(std::string_view content);
