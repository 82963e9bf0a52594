#pragma once
// How the text of a lircrc file divides into lines, worked out here apart from the line reader
// (a UTF-8 byte-order mark skipped, LF or CR LF line ends not counted, the file cut at its last
// complete line within the size limit): the line numbers that the parser's messages about
// limits must give.

#include <cstddef>
#include <cstdint>
#include <vector>

struct LircrcLines {
  // Lines of the whole text; a last line without a line feed counts.
  unsigned count = 0;
  // Where each line starts in the text.
  std::vector<size_t> starts;
  // The first line within the size limit longer than BUTTON_MAP_MAX_LINE_LENGTH; 0 for none.
  unsigned firstLongLine = 0;
  // For a text past BUTTON_MAP_MAX_FILE_SIZE, the line after the last complete line within
  // the limit; 0 otherwise.
  unsigned lineAcrossSizeLimit = 0;
};

LircrcLines lircrcLinesOf(const uint8_t* data, size_t size);
