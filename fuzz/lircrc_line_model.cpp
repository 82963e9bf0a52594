/*
 * Walks the text from line feed to line feed, recording every line, and uses the end found
 * beforehand by usableEnd to decide which lines count towards the two limits.
 */
#include "fuzz/lircrc_line_model.h"

#include <cstring>

#include "irremote/map/button_map.h"

namespace {

size_t startAfterByteOrderMark(const uint8_t* data, size_t size) {
  return size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
}

// The end of the complete lines within the size limit, or the size of a text within it.
size_t usableEnd(const uint8_t* data, size_t size) {
  if (size <= BUTTON_MAP_MAX_FILE_SIZE) return size;
  // With no line feed inside the limit this runs down to 0: no line is usable, and
  // lineAcrossSizeLimit becomes 1.
  size_t end = BUTTON_MAP_MAX_FILE_SIZE;
  while (end > 0 && data[end - 1] != '\n') --end;
  return end;
}

}  // namespace

LircrcLines lircrcLinesOf(const uint8_t* data, size_t size) {
  LircrcLines lines;
  const size_t usable = usableEnd(data, size);
  unsigned usableLines = 0;
  size_t start = startAfterByteOrderMark(data, size);
  while (start < size) {
    const uint8_t* feed =
        static_cast<const uint8_t*>(std::memchr(data + start, '\n', size - start));
    const size_t end = feed != nullptr ? static_cast<size_t>(feed - data) : size;
    size_t length = end - start;
    if (length > 0 && data[end - 1] == '\r') --length;
    ++lines.count;
    lines.starts.push_back(start);
    // The end of a line is the index of its feed, so the first test needs the feed itself inside
    // the usable part. The second admits a last line without a feed, but only when the text was
    // not cut.
    if (end < usable || (end == size && size == usable)) {
      ++usableLines;
      if (length > BUTTON_MAP_MAX_LINE_LENGTH && lines.firstLongLine == 0) {
        lines.firstLongLine = lines.count;
      }
    }
    start = end + 1;
  }
  if (size > BUTTON_MAP_MAX_FILE_SIZE) lines.lineAcrossSizeLimit = usableLines + 1;
  return lines;
}
